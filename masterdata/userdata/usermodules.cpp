/*
 * Holds the per-module settings of the two user-data windows and turns their "field:flag" lists
 * into grid columns. A module number selects a ready set of SQL fragments, fields and captions:
 * cards 1 to 4 have one set for each window, while the document modules exist only for the
 * user-table list and share one template per group. Builder calls supply the parts of the SQL that
 * vary by server. Fields and captions are tied together by position alone, so a change to one list
 * needs the same change in the other.
 */
#include "masterdata/userdata/usermodules.h"

#include "framework/commands/stdconst.h"
#include "framework/data/basetable.h"
#include "platform/ui/cxgrid.h"

#include <algorithm>

namespace zd {

namespace {

// No number stands in two of these lists or among the cards 1 to 4, so the order in which
// UserTableListModule tests them does not matter.
const int kCommercialModules[] = {12, 13, 14, 15, 43, 44, 46, 47, 48, 56, 57, 58, 59, 62, 63, 64, 68, 72, 73, 85, 86, 111, 112};
const int kBankModules[] = {37, 38, 39, 40, 41, 42, 79};
const int kVoucherModules[] = {9, 10, 22, 23, 24, 25};

// The list is taken by reference so that it stays an array; passed by value it would become a
// pointer, and std::begin and std::end would not compile.
bool IsIn(int modul, const auto& modules)
{
    return std::find(std::begin(modules), std::end(modules), modul) != std::end(modules);
}

// The 0 fallback makes a row with no value in the column count as live. The text starts with
// WHERE, so it must follow the joins, and further conditions are added with AND. The caller passes
// the column with whatever alias its select uses.
QString Live(const TBaseTable& builder, const QString& column)
{
    return QStringLiteral("WHERE ") + builder.WithIsNull(column, QStringLiteral("0")) + QStringLiteral(" = 0");
}

// The alias brings its own dot: "P." gives P.AD and P.SOYAD, an empty one plain AD and SOYAD. The
// blank between them is an SQL literal, hence the inner quotes.
QString PersonName(const TBaseTable& builder, const QString& alias)
{
    return builder.ConcatText({alias + QStringLiteral("AD"), QStringLiteral("' '"), alias + QStringLiteral("SOYAD")});
}

// The CASE has no ELSE, so a PERSONELTIP outside the listed values, 2 for example, gives NULL.
// PERSONELTIPI is selected but absent from kPersonelFields, so it gets no column from that list.
QString PersonnelColumns(const TBaseTable& builder)
{
    return PersonName(builder, QString()) +
           QStringLiteral(" AS ADISOYADI, TELEFON1, TELEFON2, KIMLIKNO, EHLIYETSINIFI, BANKA, BANKASUBE, BANKAHESAPNO, "
                          "KOD1, KOD2, KOD3, KOD4, KOD5, "
                          "CASE PERSONELTIP WHEN 0 THEN 'PERSONEL' WHEN 1 THEN 'PLASİYER' WHEN 4 THEN 'İDARİ PERSONEL' "
                          "WHEN 5 THEN 'GEÇİCİ PERSONEL' WHEN 6 THEN 'SİSTEM YÖNETİCİSİ' WHEN 7 THEN 'GARSON' "
                          "WHEN 8 THEN 'KASİYER' END AS PERSONELTIPI");
}

// Used by both windows. The 17 entries match the 17 captions below one by one: the fifth,
// "MUDUR:0", takes "Müdür" and starts hidden.
const QString kBankaFields = QStringLiteral(
    "BANKAKODU;BANKAADI;SEHIR;SUBE;MUDUR:0;MUDURCEPTEL:0;YETKILI;YETKILI2:0;TELEFON;FAX:0;HESAPNO;IBANNO;KOD1;KOD2;KOD3:0;"
    "KOD4:0;KOD5:0");
const QString kBankaCaptions = QStringLiteral(
    "Banka Kodu;Banka Adı;Şehir;Şube;Müdür;Müdür Cep Tel.;Yetkili;2. Yetkili;Telefon;Fax;Hesap No;IBAN No;Özel Kod 1;"
    "Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5");
// ADISOYADI is no table column but the alias PersonnelColumns gives the joined name, so the two
// must keep the same spelling.
const QString kPersonelFields = QStringLiteral(
    "ADISOYADI;TELEFON1;TELEFON2;KIMLIKNO:0;EHLIYETSINIFI:0;BANKA:0;BANKASUBE:0;BANKAHESAPNO:0;KOD1;KOD2;KOD3:0;KOD4:0;"
    "KOD5:0");
const QString kPersonelCaptions = QStringLiteral(
    "Adı Soyadı;1. Telefon;2. Telefon;Kimlik No;EhliyetSInıfı;Banka;Şube;Hesap No;Özel Kod 1;Özel Kod 2;Özel Kod 3;"
    "Özel Kod 4;Özel Kod 5");

// The account of a document: its code and name, or the text of a special account.
QString AccountColumns(const QString& cash, bool special)
{
    // For FIRMAKODU and "Peşin" this gives "CASE B.CARIID WHEN -1 THEN 'Peşin' ELSE C.FIRMAKODU
    // END AS FIRMAKODU". The last arg applies only to the ELSE part, where it fills both places.
    // The select must name the document B and the account C.
    const auto text = [&](const QString& field) {
        QString when = QStringLiteral("CASE B.CARIID WHEN -1 THEN '%1'").arg(cash);
        // Without these branches, -2 and -3 go to the ELSE part and show the joined account, or
        // NULL if none matches.
        if (special) when += QStringLiteral(" WHEN -2 THEN 'AÇILIŞ' WHEN -3 THEN 'DEVİR'");
        return when + QStringLiteral(" ELSE C.%1 END AS %1").arg(field);
    };
    return text(QStringLiteral("FIRMAKODU")) + QStringLiteral(", ") + text(QStringLiteral("FIRMAADI"));
}

}  // namespace

// The settings are written only when the result is true; on false the caller's struct stays as it
// was. Conditions name the card table T, so the select built from them has to use that alias. The
// initializers follow the member order of TUserFieldsModule, so moving a member there would
// silently shift the strings.
bool UserFieldsModule(int modul, const TBaseTable& builder, TUserFieldsModule* s)
{
    const QString live = Live(builder, QStringLiteral("T.DELETED"));
    switch (modul) {
    case 1:
        *s = {QStringLiteral("Finansman Ek Alanlar"), QStringLiteral("TBLCARI"), QString(), live,
              QStringLiteral("T.FIRMAKODU,T.FIRMAADI,T.FIRMAUNVANI,T.RISKLIMITI,T.VERGIDAIRESI,T.VERGINO,T.URL,T.EMAIL,T.KOD1,"
                             "T.KOD2,T.KOD3,T.KOD4,T.KOD5"),
              QStringLiteral("FIRMAKODU;FIRMAADI;FIRMAUNVANI:0;RISKLIMITI:0;VERGIDAIRESI:0;VERGINO:0;URL:0;EMAIL:0;KOD1;KOD2;"
                             "KOD3:0;KOD4:0;KOD5:0"),
              QStringLiteral("Firma Kodu;Firma Adı;Ünvanı;Risk Limiti;Vergi Dairesi;Vergi Nosu;WEB Adresi;E-Mail;Özel Kod 1;"
                             "Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5")};
        return true;
    // The left join keeps stock cards that have no matching unit. The placeholder takes the
    // builder's index hint for the unit table. The extra condition is appended to the live one,
    // which already opened the WHERE.
    case 2:
        *s = {QStringLiteral("Stok Ek Alanlar"), QStringLiteral("TBLSTOKLAR"),
              QStringLiteral("LEFT OUTER JOIN TBLBIRIMLEREX B %1 ON T.ANABIRIM = B.KARTNO")
                  .arg(builder.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO"))),
              live + QStringLiteral(" AND STOKTIPI IN (0, 1, 2, 3)"),
              QStringLiteral("STOKKODU, CINSI, GRUPADI, ETKENMADDE, B.BIRIMADI, T.KOD1,T.KOD2,T.KOD3,T.KOD4,T.KOD5"),
              QStringLiteral("STOKKODU;CINSI;ETKENMADDE;GRUPADI;BIRIMADI;KOD1;KOD2;KOD3:0;KOD4:0;KOD5:0"),
              QStringLiteral("Stok Kodu;Cinsi;Grup;Alt Grup;Birim Adı;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5")};
        return true;
    case 3:
        *s = {QStringLiteral("Banka Ek Alanlar"), QStringLiteral("TBLBANKALAR"), QString(), live + u' ',
              QStringLiteral("BANKAKODU, BANKAADI, SEHIR, SUBE, MUDUR, MUDURCEPTEL, YETKILI, YETKILI2,  TELEFON, FAX, HESAPNO, "
                             "IBANNO, T.KOD1,T.KOD2,T.KOD3,T.KOD4,T.KOD5"),
              kBankaFields, kBankaCaptions};
        return true;
    case 4:
        *s = {QStringLiteral("Personel Ek Alanlar"), QStringLiteral("TBLPERSONEL"), QString(), live,
              PersonnelColumns(builder), kPersonelFields, kPersonelCaptions};
        return true;
    default:
        return false;
    }
}

// Cards are answered inside the switch; other numbers go on to the document templates. The master
// selects all fetch KARTNO, the column user tables are indexed on, though it is not among the
// shown fields.
bool UserTableListModule(int modul, const TBaseTable& builder, TUserTableListModule* s)
{
    // Appends the suffix to the master table: TBLCARI gives "Select * from TBLCARIUSERTABLE". It
    // has no condition, so it covers the rows of every card.
    const auto detail = [](const QString& table) { return QStringLiteral("Select * from ") + table + QStringLiteral("USERTABLE"); };
    switch (modul) {
    case 1:
        *s = {QStringLiteral("Finansman Ek Tablo Bilgileri"),
              QStringLiteral("Select KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, YETKILI,  GRUPADI, KOD1, KOD2, KOD3, KOD4, KOD5, "
                             "ILCE, SEHIR, ULKE FROM TBLCARI ") + Live(builder, QStringLiteral("DELETED")),
              detail(QStringLiteral("TBLCARI")),
              QStringLiteral("FIRMAKODU;FIRMAADI;FIRMAUNVANI:0;YETKILI;GRUPADI;KOD1;KOD2;KOD3:0;KOD4:0;KOD5:0;ILCE:0;SEHIR:0;"
                             "ULKE:0"),
              QStringLiteral("Firma Kodu;Firma Adı;Ünvanı;Yetkili;Grup;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5;"
                             "İlçe;Şehir;Ülke")};
        return true;
    // Unlike the records window, this select does not filter on STOKTIPI, so stock types outside 0
    // to 3 are listed as well.
    case 2:
        *s = {QStringLiteral("Stok Ek Tablo Bilgileri"),
              QStringLiteral("Select S.KARTNO, STOKKODU, CINSI, GRUPADI, ETKENMADDE,  KOD1, KOD2, KOD3, KOD4, KOD5, B.BIRIMADI  "
                             "FROM TBLSTOKLAR S  LEFT OUTER JOIN TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO  ") +
                  Live(builder, QStringLiteral("DELETED")),
              detail(QStringLiteral("TBLSTOKLAR")),
              QStringLiteral("STOKKODU;CINSI;BIRIMADI;ETKENMADDE;GRUPADI;KOD1;KOD2;KOD3:0;KOD4:0;KOD5:0"),
              QStringLiteral("Stok Kodu;Cinsi;Birim Adı; Grup;Alt Grup;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5;")};
        return true;
    case 3:
        *s = {QStringLiteral("Banka Ek Tablo Bilgileri"),
              QStringLiteral("Select KARTNO, BANKAKODU, BANKAADI, SEHIR, SUBE, MUDUR, MUDURCEPTEL, YETKILI, YETKILI2,  TELEFON, "
                             "FAX, HESAPNO, IBANNO, KOD1, KOD2, KOD3, KOD4, KOD5  FROM TBLBANKALAR  ") +
                  Live(builder, QStringLiteral("DELETED")),
              detail(QStringLiteral("TBLBANKALAR")), kBankaFields, kBankaCaptions};
        return true;
    case 4:
        *s = {QStringLiteral("Personel Ek Tablo Bilgileri"),
              QStringLiteral("Select KARTNO, ") + PersonnelColumns(builder) + QStringLiteral("  FROM TBLPERSONEL ") +
                  Live(builder, QStringLiteral("DELETED")),
              detail(QStringLiteral("TBLPERSONEL")), kPersonelFields, kPersonelCaptions};
        return true;
    default:
        break;
    }
    const QString header = ModulTableName(modul);
    // A module without a table name ends here; one that has a table but belongs to no group ends
    // at the last return.
    if (header.isEmpty()) return false;
    // The pieces below rely on the header being called B. Each brings its own leading blank where
    // it is joined on, so a piece added here needs one too.
    const QString from = QStringLiteral(" FROM ") + header + QStringLiteral(" B ");
    const QString person = PersonName(builder, QStringLiteral("P.")) + QStringLiteral(" AS PERSONEL");
    const QString personJoin = QStringLiteral(" LEFT OUTER JOIN TBLPERSONEL P ON P.KARTNO = B.PERSONELID");
    // Left joins keep documents that have no matching account or person, such as cash ones with
    // CARIID -1, whose text then comes from AccountColumns.
    const QString accountJoin = QStringLiteral(" LEFT OUTER JOIN TBLCARI C ON C.KARTNO = B.CARIID");
    const QString live = QStringLiteral(" ") + Live(builder, QStringLiteral("B.DELETED"));
    const QString codes = QStringLiteral("B.OZELKOD1, B.OZELKOD2, B.OZELKOD3, B.OZELKOD4, B.OZELKOD5");
    if (IsIn(modul, kCommercialModules)) {
        *s = {ModulAdi(modul),
              QStringLiteral("Select B.KARTNO, ") + AccountColumns(QStringLiteral("Peşin"), false) +
                  QStringLiteral(", B.TARIH, B.BELGENO, B.VADE, B.TUTARI, ") + person + QStringLiteral(", ") + codes + from +
                  accountJoin + personJoin + live,
              detail(header),
              QStringLiteral("FIRMAKODU;FIRMAADI;TARIH;BELGENO;VADE;TUTARI;PERSONEL;OZELKOD1;OZELKOD2;OZELKOD3:0;OZELKOD4:0;"
                             "OZELKOD5:0"),
              QStringLiteral("Firma Kodu;Firma Adı;Tarih;Belge No;Vade;Tutarı;Personel;Özel Kod 1;Özel Kod 2;Özel Kod 3;"
                             "Özel Kod 4;Özel Kod 5")};
        return true;
    }
    // Bank documents take their name columns from the joined bank card instead of an account, and
    // show no person.
    if (IsIn(modul, kBankModules)) {
        *s = {ModulAdi(modul),
              QStringLiteral("Select B.KARTNO, BN.BANKAKODU, BN.BANKAADI, B.BELGENO, B.TARIH, B.TUTARI, B.ACIKLAMA, ") + codes +
                  from + QStringLiteral(" LEFT OUTER JOIN TBLBANKALAR BN ON BN.KARTNO = B.BANKAID") + live,
              detail(header),
              QStringLiteral("BANKAKODU;BANKAADI;TARIH;BELGENO;TUTARI;ACIKLAMA;OZELKOD1;OZELKOD2;OZELKOD3:0;OZELKOD4:0;"
                             "OZELKOD5:0"),
              QStringLiteral("Banka Kodu;Banka Adı;Tarih;Belge No;Tutarı;Açıklama;Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;"
                             "Özel Kod 5")};
        return true;
    }
    // The date expression is named TARIH again so that the field list can find it. CARIID comes
    // from the joined account, so it is NULL, not -1, when no account matches.
    if (IsIn(modul, kVoucherModules)) {
        *s = {ModulAdi(modul),
              QStringLiteral("Select B.ACIKLAMA, ") + person + QStringLiteral(", B.KARTNO, B.BELGENO, ") +
                  builder.DateOf(QStringLiteral("B.TARIH")) + QStringLiteral(" AS TARIH, C.KARTNO AS CARIID, ") +
                  AccountColumns(QStringLiteral("PEŞİN"), true) + QStringLiteral(", B.TUTARI") + from + accountJoin +
                  personJoin + live,
              detail(header), QStringLiteral("FIRMAKODU;FIRMAADI;TARIH;BELGENO;TUTARI;ACIKLAMA"),
              QStringLiteral("Firma Kodu;Firma Adı;Tarih;Belge No;Tutarı;Açıklama")};
        return true;
    }
    return false;
}

// "KOD1;KOD3:0" with the single caption "Özel Kod 1" gives a visible KOD1 under that caption and a
// hidden KOD3 captioned "KOD3".
QList<TFlaggedColumn> FlaggedColumns(const QString& fields, const QString& captions)
{
    const QStringList entries = fields.split(u';');
    const QStringList texts = captions.split(u';');
    QList<TFlaggedColumn> columns;
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = entries[i].trimmed();
        // A doubled or trailing ";" leaves an empty entry, which is dropped. The index still
        // counts it, so the captions after it keep their places.
        if (entry.isEmpty()) continue;
        const qsizetype colon = entry.indexOf(u':');
        TFlaggedColumn column;
        column.field = colon < 0 ? entry : entry.left(colon);
        // Anything after the colon other than exactly "1" hides the column; even "KOD3:" with
        // nothing behind it does.
        column.visible = colon < 0 || entry.mid(colon + 1) == u"1";
        // The field name steps in only when the captions run out; a caption that is present but
        // empty stays empty. Surplus captions are ignored, and blanks around a caption are cut, so
        // " Grup" becomes "Grup".
        column.caption = i < texts.size() ? texts[i].trimmed() : column.field;
        columns << column;
    }
    return columns;
}

void AddFlaggedColumns(TcxGrid& grid, const QString& fields, const QString& captions)
{
    for (const TFlaggedColumn& column : FlaggedColumns(fields, captions)) {
        // A field already in the grid keeps its caption and visibility, and one listed twice is
        // added once. Callers who want the list to apply in full clear the columns first.
        if (grid.ColumnIndex(column.field) >= 0) continue;
        grid.AddColumn(column.field, column.caption).visible = column.visible;
    }
    // Called once after the loop, so the grid is told of all new columns together, with their
    // visibility already set.
    grid.LayoutChanged();
}

}  // namespace zd
