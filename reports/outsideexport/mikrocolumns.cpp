/*
 * Turns two compact tables of strings into the column lists from which both forms of a batch write
 * their INSERTs. A table row goes through Expand, which unrolls numbered ranges, and then through
 * Column, which keeps the T-SQL text and parses it once into a kind with operands or a literal.
 * The two public functions hold the finished lists as function-local statics, so the parsing
 * happens on the first call and later calls return the same vectors. Row order in the tables is
 * column order in the result.
 */
#include "reports/outsideexport/mikrocolumns.h"

#include "platform/db/connection.h"

#include <QDateTime>

namespace zd {

// Style 112 writes the date as the eight characters yyyymmdd, which drops the time, and converting
// that back gives midnight. SQL Server reads this form the same way under every DATEFORMAT, so the
// batch's own "Set DateFormat DMY" does not disturb it.
const QString kOutsideToday = QStringLiteral("Convert(DateTime, Convert(Char(8), getdate(), 112))");

namespace {


// One column, or one numbered range of columns, with the value it takes in each of two row forms.
// Keeping both values beside one name means the two forms share names and order, and a pick
// function chooses the value when the list is built.
struct Row {
    const char* name;   // "x1..x10" expands to x1 to x10
    // kCariRows has a single form and keeps its values here, with document left empty.
    const char* transfer;
    const char* document;
};

// "today" in the tables below stands for kOutsideToday; -1 in a date column for the date
// the server reads it as, 31.12.1899.
OutsideColumn Column(const QString& name, const char* value)
{
    // The text is kept as the T-SQL form. The branches below add the parsed form beside it, and
    // kind stays Literal where they set nothing else.
    OutsideColumn column{name, QString::fromLatin1(value)};
    if (column.value == u"today") {
        // The short word is not T-SQL, so the text is replaced by the real expression. The kind,
        // not a literal, marks the column, because the date has to be found when a batch runs and
        // not when this list is built.
        column.value = kOutsideToday;
        column.kind = OutsideColumn::Today;
    } else if (column.value.startsWith(u'\'')) {
        // Strips the outer quotes and undoes the doubling of inner ones, so 'ZANDREL' is bound as
        // ZANDREL. The quoted text itself stays in value for the batch.
        column.literal = column.value.mid(1, column.value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (column.value.startsWith(u'@')) {
        // Upper case makes the names meet whatever their spelling: the tables use both @CHATip and
        // @ChaTip for one variable. The split is at single spaces, so an operator needs one on
        // either side: "@Miktar * @Fiat" gives MIKTAR, * and FIAT.
        const QStringList parts = column.value.toUpper().remove(u'@').split(u' ');
        column.left = parts.value(0);
        // Empty for a lone variable, because value() returns an empty string past the end of the
        // list.
        column.right = parts.value(2);
        // "@Ind" has one part and is a Variable. With three parts, "*" makes a Product and any
        // other operator is taken as a Sum, so a new operator in the tables needs its own kind
        // here.
        column.kind = parts.size() < 3 ? OutsideColumn::Variable
                                       : parts.value(1) == u"*" ? OutsideColumn::Product : OutsideColumn::Sum;
    } else if (column.value == u"-1" && name.contains(QStringLiteral("tarih"), Qt::CaseInsensitive)) {
        // The column name decides this case, since -1 could also be a plain number. cha_reftarihi
        // matches as well as cha_fis_tarih, because "tarih" is looked for anywhere in the name.
        // Without this branch SQLite would store the number -1 where SQL Server stores a date.
        column.literal = SqliteDateTimeText(QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    } else {
        // Whole numbers only: toLongLong gives 0 for text it cannot parse, without an error.
        column.literal = column.value.toLongLong();
    }
    return column;
}

// Builds the list in table order, putting the columns of a range where its row stands. The pick
// function returns the transfer or the document text of a row, and all columns of one range share
// that value.
template <class Pick>
std::vector<OutsideColumn> Expand(std::initializer_list<Row> rows, Pick pick)
{
    std::vector<OutsideColumn> columns;
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const qsizetype range = name.indexOf(QStringLiteral(".."));
        if (range < 0) {
            columns.push_back(Column(name, pick(row)));
            continue;
        }
        // Walks back from the dots over the digits that end the first name. For
        // "sth_isk_mas2..sth_isk_mas10" it stops before the 2, so from is 2 and the prefix is
        // "sth_isk_mas".
        qsizetype digits = range;
        while (digits > 0 && name[digits - 1].isDigit())
            --digits;
        const int from = name.mid(digits, range - digits).toInt();
        // Skips the two dots. Of the second name only the closing number is used; the prefix comes
        // from the first name.
        const QString tail = name.mid(range + 2);
        qsizetype tailDigits = tail.size();
        while (tailDigits > 0 && tail[tailDigits - 1].isDigit())
            --tailDigits;
        const int to = tail.mid(tailDigits).toInt();
        // Both ends are included and the numbers are not padded, so 2 to 10 gives nine columns,
        // sth_isk_mas2 to sth_isk_mas10. A range whose end is below its start would add nothing.
        for (int i = from; i <= to; ++i)
            columns.push_back(Column(name.left(digits) + QString::number(i), pick(row)));
    }
    return columns;
}

// Transfer value first, document value second. A transfer has fixed type numbers, @SeriNo as its
// series and no account, while a document takes these from variables that its header steps set. A
// variable named here must have been set before the INSERT runs. sth_isk_mas1 stands apart from
// the range 2 to 10 because its document value differs from theirs.
const std::initializer_list<Row> kStokRows = {
    {"sth_RECid_DBCno", "0", "0"}, {"sth_RECid_RECno", "@Ind", "@Ind"}, {"sth_SpecRECno", "0", "0"},
    {"sth_iptal", "0", "0"}, {"sth_fileid", "16", "16"}, {"sth_hidden", "0", "0"}, {"sth_kilitli", "0", "0"},
    {"sth_checksum", "0", "0"}, {"sth_create_user", "4", "4"}, {"sth_create_date", "today", "today"},
    {"sth_lastup_user", "4", "4"}, {"sth_lastup_date", "today", "today"}, {"sth_special1..sth_special3", "''", "''"},
    {"sth_tarih", "today", "today"}, {"sth_tip", "2", "@ChaTip"}, {"sth_cins", "6", "0"}, {"sth_normal_iade", "0", "0"},
    {"sth_evraktip", "2", "@SthEvrakTip"}, {"sth_evrakno_seri", "@SeriNo", "@BelgeNo"},
    {"sth_evrakno_sira", "@EvrakSira", "@EvrakSira"}, {"sth_satirno", "@Satir", "@Satir"},
    {"sth_belge_no", "@SeriNo", "@FaturaNo"}, {"sth_belge_tarih", "today", "today"},
    {"sth_stok_kod", "@StokKodu", "@StokKodu"}, {"sth_isk_mas1", "1", "0"}, {"sth_isk_mas2..sth_isk_mas10", "1", "1"},
    {"sth_sat_iskmas1..sth_sat_iskmas10", "0", "0"}, {"sth_pos_satis", "0", "0"}, {"sth_cari_cinsi", "0", "0"},
    {"sth_cari_kodu", "''", "@FaturaMusteri"}, {"sth_isemri_gider_kodu", "''", "''"}, {"sth_har_doviz_kuru", "1", "1"},
    {"sth_har_doviz_cinsi", "0", "0"}, {"sth_alt_doviz_kuru", "1", "1"}, {"sth_stok_doviz_cinsi", "0", "0"},
    {"sth_stok_doviz_kuru", "1", "1"}, {"sth_miktar", "@Miktar", "@Miktar"}, {"sth_miktar2", "@Miktar", "@Miktar"},
    {"sth_birim_pntr", "@BirimRef", "@BirimRef"}, {"sth_tutar", "@Miktar * @Fiat", "@Miktar * @Fiat"},
    {"sth_iskonto1..sth_iskonto6", "0", "0"}, {"sth_masraf1..sth_masraf4", "0", "0"},
    {"sth_vergi_pntr", "@KDVInt", "@KDVInt"}, {"sth_vergi", "0", "@FaturaKDV"}, {"sth_masraf_vergi_pntr", "0", "0"},
    {"sth_masraf_vergi", "0", "0"}, {"sth_netagirlik", "0", "0"}, {"sth_odeme_op", "0", "0"},
    {"sth_aciklama", "'ZANDREL'", "'ZANDREL'"}, {"sth_sip_recid_dbcno", "0", "0"}, {"sth_sip_recid_recno", "0", "0"},
    {"sth_fat_recid_dbcno", "0", "0"}, {"sth_fat_recid_recno", "0", "@RecNo"},
    {"sth_giris_depo_no", "@GirisDepo", "@GirisDepo"}, {"sth_cikis_depo_no", "@CikisDepo", "@CikisDepo"},
    {"sth_malkbl_sevk_tarihi", "today", "today"}, {"sth_fis_tarihi", "today", "-1"}, {"sth_fis_sirano", "0", "0"},
    {"sth_vergisiz_fl", "0", "0"}, {"sth_maliyet_ana", "@Miktar * @Fiat", "0"},
    {"sth_maliyet_alternatif", "@Miktar * @Fiat", "0"}, {"sth_maliyet_orjinal", "@Miktar * @Fiat", "0"},
    {"sth_adres_no", "1", "1"}, {"sth_parti_kodu", "''", "''"}, {"sth_lot_no", "0", "0"},
    {"sth_kons_recid_dbcno", "0", "0"}, {"sth_kons_recid_recno", "0", "0"}, {"sth_exim_kodu", "''", "''"},
    {"sth_otv_pntr", "0", "0"}, {"sth_otv_vergi", "0", "0"}, {"sth_brutagirlik", "0", "0"},
    {"sth_disticaret_turu", "0", "0"}, {"sth_otvtutari", "0", "0"}, {"sth_otvvergisiz_fl", "0", "0"},
    {"sth_firmano", "0", "0"}, {"sth_subeno", "0", "0"}, {"sth_promosyon_fl", "0", "0"}, {"sth_cari_grup_no", "0", "0"},
    {"sth_plasiyer_kodu", "''", "''"}, {"sth_cari_srm_merkezi", "''", "''"}, {"sth_stok_srm_merkezi", "''", "''"},
    {"sth_degisti", "0", "0"}, {"sth_proje_kodu", "''", "''"}, {"sth_oiv_pntr", "0", "0"}, {"sth_oiv_vergi", "0", "0"},
    {"sth_oivvergisiz_fl", "0", "0"}, {"sth_fiyat_liste_no", "0", "1"}, {"sth_oivtutari", "0", "0"},
    {"sth_Tevkifat_turu", "0", "0"}, {"sth_nakliyedeposu", "0", "0"}, {"sth_nakliyedurumu", "0", "0"},
    {"sth_yetkili_recid_dbcno", "0", "0"}, {"sth_yetkili_recid_recno", "0", "0"}, {"sth_taxfree_fl", "0", "0"}};

// The single value of each row sits in the second field, the one CariHareketColumns picks.
// cha_meblag is the one computed column: a net of 100.01 and a tax of 18 are written as 118.01.
const std::initializer_list<Row> kCariRows = {
    {"cha_RECid_RECno", "@RecNo", ""}, {"cha_RECid_DBCno", "0", ""}, {"cha_SpecRecNo", "0", ""}, {"cha_iptal", "0", ""},
    {"cha_fileid", "51", ""}, {"cha_hidden", "0", ""}, {"cha_kilitli", "0", ""}, {"cha_CheckSum", "0", ""},
    {"cha_create_user", "1", ""}, {"cha_create_date", "@FaturaZaman", ""}, {"cha_lastup_user", "1", ""},
    {"cha_lastup_date", "@FaturaZaman", ""}, {"cha_special1", "@FaturaOzelKod", ""},
    {"cha_special2..cha_special3", "''", ""}, {"cha_tarihi", "@FaturaTarihi", ""}, {"cha_tip", "@CHATip", ""},
    {"cha_cinsi", "@CHACinsi", ""}, {"cha_normal_Iade", "0", ""}, {"cha_evrak_tip", "@IslemTuru", ""},
    {"cha_satir_no", "0", ""}, {"cha_evrakno_seri", "@BelgeNo", ""}, {"cha_evrakno_sira", "@EvrakSira", ""},
    {"cha_belge_no", "@FaturaNo", ""}, {"cha_belge_tarih", "@FaturaTarihi", ""}, {"cha_cari_cins", "0", ""},
    {"cha_kod", "@FaturaMusteri", ""}, {"cha_kasa_hizmet", "0", ""}, {"cha_kasa_hizkod", "''", ""},
    {"cha_d_cins", "0", ""}, {"cha_d_kur", "1", ""}, {"cha_altd_kur", "1", ""}, {"cha_grupno", "0", ""},
    {"cha_meblag", "@NetTutar + @FaturaKDV", ""}, {"cha_vade", "0", ""}, {"cha_fis_tarih", "-1", ""},
    {"cha_fis_sirano", "0", ""}, {"cha_ft_iskonto1", "@SatirIndirimleri", ""}, {"cha_ft_iskonto2", "@ToplamIndirim", ""},
    {"cha_ft_iskonto3..cha_ft_iskonto6", "0", ""}, {"cha_ft_masraf1..cha_ft_masraf4", "0", ""},
    {"cha_vergi1..cha_vergi3", "0", ""}, {"cha_vergi4", "@FaturaKDV", ""}, {"cha_vergi5..cha_vergi10", "0", ""},
    {"cha_yuvarlama", "0", ""}, {"cha_tpoz", "0", ""}, {"cha_aciklama", "@Aciklama", ""}, {"cha_trefno", "''", ""},
    {"cha_sntck_poz", "0", ""}, {"cha_karsidcinsi", "0", ""}, {"cha_karsid_kur", "1", ""},
    {"cha_karsidgrupno", "0", ""}, {"cha_srmrkkodu", "''", ""}, {"cha_reftarihi", "-1", ""}, {"cha_miktari", "0", ""},
    {"cha_aratoplam", "@NetTutar", ""}, {"cha_vergipntr", "0", ""}, {"cha_istisnakodu", "0", ""},
    {"cha_stopaj", "0", ""}, {"cha_savsandesfonu", "0", ""}, {"cha_vergisiz_fl", "0", ""},
    {"cha_satici_kodu", "@PlasiyerKodu", ""}, {"cha_StFonPntr", "0", ""}, {"cha_pos_hareketi", "0", ""},
    {"cha_vardiya_tarihi", "-1", ""}, {"cha_vardiya_no", "0", ""}, {"cha_vardiya_evrak_ti", "0", ""},
    {"cha_Vade_Farki_Yuz", "0", ""}, {"cha_karsisrmrkkodu", "''", ""}, {"cha_EXIMkodu", "''", ""},
    {"cha_otvtutari", "0", ""}, {"cha_otvvergisiz_fl", "0", ""}, {"cha_projekodu", "''", ""},
    {"cha_yat_tes_kodu", "''", ""}, {"cha_degisti", "0", ""}, {"cha_ticaret_turu", "0", ""},
    {"cha_ciro_cari_kodu", "@FaturaMusteri", ""}, {"cha_firmano", "0", ""}, {"cha_subeno", "0", ""},
    {"cha_isk_mas1..cha_isk_mas10", "0", ""}, {"cha_sat_iskmas1..cha_sat_iskmas10", "0", ""},
    {"cha_avansmak_damgapul", "0", ""}, {"cha_oiv_pntr", "0", ""}, {"cha_oivtutari", "0", ""},
    {"cha_oiv_vergi", "0", ""}, {"cha_oivergisiz_fl", "0", ""}, {"cha_meblag_ana_doviz_icin_gecersiz_fl", "0", ""},
    {"cha_meblag_alt_doviz_icin_gecersiz_fl", "0", ""}, {"cha_meblag_orj_doviz_icin_gecersiz_fl", "0", ""},
    {"cha_sip_recid_dbcno", "0", ""}, {"cha_sip_recid_recno", "0", ""}, {"cha_kirahar_recid_dbcno", "0", ""},
    {"cha_kirahar_recid_recno", "0", ""}, {"cha_ebelge_cinsi", "1", ""}, {"cha_tevkifat_toplam", "0", ""}};

}  // namespace

// Both lists are built on the first call, whichever is asked for, and live until the program ends.
// Callers may therefore keep a reference or pointer to them, as TMicroExport's steps do, but must
// not expect a fresh copy.
const std::vector<OutsideColumn>& StokHareketColumns(bool transfer)
{
    static const std::vector<OutsideColumn> transferColumns = Expand(kStokRows, [](const Row& r) { return r.transfer; });
    static const std::vector<OutsideColumn> documentColumns = Expand(kStokRows, [](const Row& r) { return r.document; });
    return transfer ? transferColumns : documentColumns;
}

const std::vector<OutsideColumn>& CariHareketColumns()
{
    // Built on first use and not at program start, so kOutsideToday, which Column copies, is
    // already initialized even if another file's static initializer were to ask for the list.
    static const std::vector<OutsideColumn> columns = Expand(kCariRows, [](const Row& r) { return r.transfer; });
    return columns;
}

}  // namespace zd
