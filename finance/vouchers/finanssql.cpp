/*
 * Builds the SQL texts of the voucher editor: inserts and updates of document rows in the work
 * tables, picker selects, the load of a stored voucher into work tables and the write-back of its
 * lines. Nothing is executed here; the caller runs the returned texts. EDITSTATUS ties the parts
 * together: loaded lines start at 0, added rows carry 1, changed ones 2 and removed ones 3, and
 * the write-back chooses its statement by that number. The header load has to run before the line
 * load, which reads the voucher date from the header work table.
 */
#include "finance/vouchers/finanssql.h"

#include "finance/vouchers/finanskinds.h"
#include "framework/core/servertype.h"
#include "framework/data/basetable.h"
#include "platform/db/dataset.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

QString Int(int value)
{
    return QString::number(value);
}

QString Text(const QString& value)
{
    return QuotedStr(value);
}

// Dates of the new rows at midnight, of the detail edits with their time of day.
QString Day(const TBaseTable& d, const QDateTime& value)
{
    return QuotedStr(d.DateToStr(value, false));
}

QString Moment(const TBaseTable& d, const QDateTime& value)
{
    return QuotedStr(d.DateToStr(value, true));
}

// Columns and values pair up by position and their counts are not compared, so a column added to a
// caller's list needs its value at the same place.
QString RowInsert(const TBaseTable& d, const QString& table, const QString& columns, const QStringList& values)
{
    // SQL Server reads a date text by the session's setting; the prefix fixes day before month, so
    // that 03.04.2025 is 3 April and not 4 March.
    const QString prefix = d.ServerType() == ssMSSQL ? QStringLiteral("Set DateFormat DMY\n") : QString();
    return prefix + QStringLiteral("INSERT INTO ") + table + u'(' + columns + QStringLiteral(") VALUES(") +
           values.join(QStringLiteral(", ")) + u')';
}

// " NAME = value" pairs joined by ",", an unchanged loaded row marked changed first.
QString RowUpdate(const QString& table, const QList<std::pair<const char*, QString>>& pairs, bool markChanged,
                  int siraNo)
{
    QStringList sets;
    // Meant for loaded rows. On an added row it would turn EDITSTATUS 1 into 2, and
    // AddedRowsInsert, which takes the rows with 1, would pass it by.
    if (markChanged)
        sets << QStringLiteral(" EDITSTATUS = 2");
    for (const auto& [name, value] : pairs)
        sets << u' ' + QLatin1String(name) + QStringLiteral(" = ") + value;
    // The row is found by its line number, so siraNo must equal the SIRANO already in the row; a
    // number without a row changes nothing and raises no error.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" WHERE SIRANO = ") +
           Int(siraNo) + u';';
}

}  // namespace

QString VoucherAmount(double value)
{
    QString text = FloatToSQLText(value, 4);
    // Zeros go until one decimal is left: 12.5000 becomes 12.5 and 100.0000 stops at 100.0. The
    // text must hold a decimal point, or the loop would eat whole digits and turn 100 into 1.
    while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

// EDITSTATUS is fixed at 1 so that AddedRowsInsert picks the row up. NowString goes in unquoted,
// unlike the dates, so it has to be usable in SQL as it comes.
QString ChequeRowInsert(const TBaseTable& d, const QString& table, const TCekBilgisi& cek)
{
    return RowInsert(d, table,
                     QStringLiteral("SAHSI, BANKA, BANKAID, SUBE, HESAPNO, BELGENO, PORTFOYNO, KESIDEYERI, KESIDEEDEN, "
                                    " TUTARI, VADE, KESIDETARIHI, KUR, DOVIZID, SIRANO, STATUS, EDITSTATUS, KAYITTARIHI"),
                     {Int(cek.Sahsi), Text(cek.Banka), Int(cek.BankaID), Text(cek.Sube), Text(cek.HesapNo),
                      Text(cek.BelgeNo), Text(cek.PortfoyNo), Text(cek.KesideYeri), Text(cek.KesideEden),
                      VoucherAmount(cek.Tutar), Day(d, cek.Vade), Day(d, cek.KesideTarihi), VoucherAmount(cek.Kur),
                      Int(cek.DovizID), Int(cek.SiraNo), Int(cek.Status), Int(1), d.NowString()});
}

// Names no STATUS column, unlike the cheque's insert, so a new bond's state is whatever the work
// table gives it by default.
QString BondRowInsert(const TBaseTable& d, const QString& table, const TSenetBilgisi& senet)
{
    return RowInsert(d, table,
                     QStringLiteral("TCKIMLIKNO, SAHSI, KESIDEYERI, KESIDEEDEN, KESIDETARIHI, SEHIR, VERGIDAIRESI, "
                                    " VERGINOSU, BELGENO, PORTFOYNO, ADRES1, ADRES2, TUTARI, VADE, KUR, DOVIZID, SIRANO, "
                                    "EDITSTATUS, KAYITTARIHI"),
                     {Text(senet.TCKimlikNo), Int(senet.Sahsi), Text(senet.KesideYeri), Text(senet.KesideEden),
                      Day(d, senet.KesideTarihi), Text(senet.Sehir), Text(senet.VergiDairesi), Text(senet.VergiNosu),
                      Text(senet.BelgeNo), Text(senet.PortfoyNo), Text(senet.Adres1), Text(senet.Adres2),
                      VoucherAmount(senet.Tutar), Day(d, senet.Vade), VoucherAmount(senet.Kur), Int(senet.DovizID),
                      Int(senet.SiraNo), Int(1), d.NowString()});
}

QString CardRowInsert(const TBaseTable& d, const QString& table, const TVISABilgisi& visa)
{
    return RowInsert(d, table,
                     QStringLiteral("PORTFOYNO, SAHSI, BANKA, KARTADI, KARTNOSU, BELGENO, ONAYKODU, SONKULLANMATARIHI, "
                                    " ISLEMTARIHI, TUTARI, TAKSITSAYISI, SIRANO, EDITSTATUS, KAYITTARIHI"),
                     {Text(visa.PortfoyNo), Int(visa.Sahsi), Int(visa.Banka), Text(visa.KartAdi), Text(visa.KartNosu),
                      Text(visa.BelgeNo), Text(visa.OnayKodu), Day(d, visa.SonKullanmaTarihi), Day(d, visa.IslemTarihi),
                      VoucherAmount(visa.Tutari), Int(visa.TaksitSayisi), Int(visa.SiraNo), Int(1), d.NowString()});
}

QString ChequeRowUpdate(const TBaseTable& d, const QString& table, const TCekBilgisi& cek, bool markChanged, int siraNo)
{
    return RowUpdate(table,
                     {{"BANKA", Text(cek.Banka)}, {"BANKAID", Int(cek.BankaID)}, {"SUBE ", Text(cek.Sube)},
                      {"HESAPNO", Text(cek.HesapNo)}, {"BELGENO", Text(cek.BelgeNo)}, {"KESIDEYERI", Text(cek.KesideYeri)},
                      {"KESIDEEDEN", Text(cek.KesideEden)}, {"PORTFOYNO", Text(cek.PortfoyNo)}, {"VADE", Moment(d, cek.Vade)},
                      {"KESIDETARIHI", Moment(d, cek.KesideTarihi)}, {"TUTARI", VoucherAmount(cek.Tutar)},
                      {"KUR", VoucherAmount(cek.Kur)}, {"DOVIZID", Int(cek.DovizID)}},
                     markChanged, siraNo);
}

QString BondRowUpdate(const TBaseTable& d, const QString& table, const TSenetBilgisi& senet, bool markChanged,
                      int siraNo)
{
    return RowUpdate(table,
                     {{"TCKIMLIKNO", Text(senet.TCKimlikNo)}, {"KESIDEYERI", Text(senet.KesideYeri)},
                      {"KESIDEEDEN", Text(senet.KesideEden)}, {"PORTFOYNO", Text(senet.PortfoyNo)},
                      {"KESIDETARIHI", Moment(d, senet.KesideTarihi)}, {"VADE", Moment(d, senet.Vade)},
                      {"KUR", VoucherAmount(senet.Kur)}, {"TUTARI", VoucherAmount(senet.Tutar)},
                      {"BELGENO", Text(senet.BelgeNo)}, {"SEHIR", Text(senet.Sehir)},
                      {"VERGIDAIRESI ", Text(senet.VergiDairesi)}, {"VERGINOSU", Text(senet.VergiNosu)},
                      {"ADRES1 ", Text(senet.Adres1)}, {"ADRES2", Text(senet.Adres2)}, {"DOVIZID", Int(senet.DovizID)}},
                     markChanged, siraNo);
}

// PORTFOYNO is not among the pairs, though the cheque and bond updates set it; a card row gets a
// changed number through LineDocumentUpdate.
QString CardRowUpdate(const TBaseTable& d, const QString& table, const TVISABilgisi& visa, bool markChanged, int siraNo)
{
    return RowUpdate(table,
                     {{"BANKA", Int(visa.Banka)}, {"KARTADI", Text(visa.KartAdi)}, {"KARTNOSU", Text(visa.KartNosu)},
                      {"BELGENO", Text(visa.BelgeNo)}, {"ONAYKODU", Text(visa.OnayKodu)},
                      {"SONKULLANMATARIHI", Moment(d, visa.SonKullanmaTarihi)},
                      {"ISLEMTARIHI", Moment(d, visa.IslemTarihi)}, {"TUTARI", VoucherAmount(visa.Tutari)},
                      {"TAKSITSAYISI", Int(visa.TaksitSayisi)}},
                     markChanged, siraNo);
}

// Carries a posted line's values to its document row. EDITSTATUS is one of the pairs, so
// markChanged stays false; true would set the column twice, which SQL Server refuses.
QString LineDocumentUpdate(const TBaseTable& d, const QString& table, const TLineDocument& line)
{
    switch (line.islem) {
    case flCek: case flSahsiCek: case flSenet: case flSahsiSenet:
        return RowUpdate(table,
                         {{"PORTFOYNO", Text(line.portfoyNo)}, {"VADE", Moment(d, line.vade)},
                          {"KUR", VoucherAmount(line.kur)}, {"TUTARI", VoucherAmount(line.tutar)},
                          {"DOVIZID", Int(line.dovizId)}, {"EDITSTATUS", Int(line.editStatus)}},
                         false, line.siraNo);
    // CardRowInsert fills no due date, rate or currency column, and so line.vade, line.kur and
    // line.dovizId are left unused for cards.
    case flVisa: case flSahsiVisa:
        return RowUpdate(table,
                         {{"PORTFOYNO", Text(line.portfoyNo)}, {"TUTARI", VoucherAmount(line.tutar)},
                          {"EDITSTATUS", Int(line.editStatus)}},
                         false, line.siraNo);
    // Cash and the other kinds give an empty text, which the caller has to test for before
    // executing it.
    default: return QString();
    }
}

namespace {

// A picker's rows: those in a pickable state and not on the voucher, or taken off it in
// this window whatever their state.
QString PickableCondition(const QString& states, const QString& idColumn, const QList<int>& excluded,
                          const QList<int>& takenOff)
{
    // With states STATUS IN(0), excluded 5 and taken off 5, 7, 7 the result is (STATUS IN(0) AND
    // NOT EVRAKID IN(5)) OR EVRAKID IN(7). An id on both lists stays hidden, so a document taken
    // off and added again is not offered twice. Empty lists are skipped because IN() is an error
    // on SQL Server.
    QString shown = states;
    if (!excluded.isEmpty())
        shown += QStringLiteral(" AND NOT ") + idColumn + QStringLiteral(" IN(") + SqlNumberList(excluded) + u')';
    QList<int> back;
    for (int id : takenOff)
        if (!excluded.contains(id) && !back.contains(id))
            back << id;
    // The result now has an OR at its top level, so callers must bracket it before joining further
    // conditions with AND.
    if (!back.isEmpty())
        shown = u'(' + shown + QStringLiteral(") OR ") + idColumn + QStringLiteral(" IN(") + SqlNumberList(back) + u')';
    return shown;
}

// A documents-view picker: the select, then the documents of the kind in the allowed states
// with the taken-off ones, the account's only when it is given, earliest due first.
QString DocumentPickerSQL(const QString& select, const QString& alias, int kind, const QList<int>& states,
                          const QList<int>& excluded, const QList<int>& takenOff, const QString& cariColumn, int cariId)
{
    const QString shown = PickableCondition(alias + QStringLiteral("STATUS IN(") + SqlNumberList(states) + u')',
                                            alias + QStringLiteral("EVRAKID"), excluded, takenOff);
    // Kind and account stand outside the brackets and so bind the taken-off documents too: an id
    // alone does not bring back one of another kind or account.
    QString sql = select + QStringLiteral(" WHERE ") + alias + QStringLiteral("ISLEM = ") + Int(kind) +
                  QStringLiteral(" AND (") + shown + u')';
    if (!cariColumn.isEmpty())
        sql += QStringLiteral(" AND ") + alias + cariColumn + QStringLiteral(" = ") + Int(cariId);
    return sql + QStringLiteral(" ORDER BY VADE");
}

}  // namespace

// An account of 0 or below is passed on as an empty column name, which is how DocumentPickerSQL is
// told to leave the account filter out.
QString OwnDocumentPickerSQL(int kind, const QList<int>& states, const QList<int>& excluded, const QList<int>& takenOff,
                             int cariId)
{
    return DocumentPickerSQL(QStringLiteral("Select  EVRAKID AS ID, CCARIID AS CARIID,  CFIRMAKODU AS FIRMAKODU, CFIRMAADI AS "
                                            "FIRMAADI, CFIRMAUNVANI AS FIRMAUNVANI,  PORTFOYNO,VADE, TUTARI, PARABIRIMI, "
                                            "DOVIZID, GISLEMNO AS HAREKETID, STATUS  From TUMEVRAKLAR "),
                             QString(), kind, states, excluded, takenOff,
                             cariId > 0 ? QStringLiteral("CCARIID") : QString(), cariId);
}

QString InstalmentPickerSQL(const TBaseTable& d, const QList<int>& excluded, const QList<int>& takenOff)
{
    const QString shown = PickableCondition(QStringLiteral("D.STATUS = 0"), QStringLiteral("D.ID"), excluded, takenOff);
    // The joins are outer, but B.DELETED = 0 drops a line whose header is missing or deleted, even
    // one just taken off the voucher. A line without an account row stays, with an empty FIRMAADI.
    return QStringLiteral("Select D.ID, C.FIRMAADI, PORTFOYNO, D.ACIKLAMA, VADE, D.TUTAR From TBLCARIGIRISDETAY D "
                          "Left Outer Join TBLCARIGIRIS B ") +
           d.WithIndex(QStringLiteral("TBLCARIGIRIS_KARTNO")) +
           QStringLiteral(" ON D.BASLIKID = B.KARTNO Left Outer Join TBLCARI C ") +
           d.WithIndex(QStringLiteral("TBLCARI_KARTNO")) +
           QStringLiteral(" ON C.KARTNO = B.CARIID WHERE B.DELETED = 0 AND D.ISLEM = 8 AND (") + shown +
           QStringLiteral(") ORDER BY VADE");
}

// The filter follows cariColumn alone: with a column given, cariId is compared as it is, even 0.
// The column comes without an alias, since E. is put before it.
QString PortfolioPickerSQL(int kind, const QList<int>& states, const QList<int>& excluded, const QList<int>& takenOff,
                           const QString& cariColumn, int cariId)
{
    return DocumentPickerSQL(QStringLiteral("Select  EVRAKID AS ID, E.STATUS, GFIRMAKODU AS FIRMAKODU, GFIRMAADI AS FIRMAADI, "
                                            "GFIRMAUNVANI AS FIRMAUNVANI,  PORTFOYNO, KESIDEEDEN, VADE, TUTARI, PARABIRIMI, "
                                            "DOVIZID From TUMEVRAKLAR E "),
                             QStringLiteral("E."), kind, states, excluded, takenOff, cariColumn, cariId);
}

namespace {

// A work column as the builder's row insert writes it: an empty text or number as '' or 0,
// an empty date as NULL.
QString CopiedValue(const TBaseTable& builder, const TBaseField& field)
{
    // A bare date column lets NULL stay NULL. The default branch treats the remaining types as
    // numbers, so a new type for which 0 is no fitting value needs its own case here.
    switch (field.fType) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return field.fName;
    case ftString: case ftFixedChar: case ftWideString: case ftMemo: case ftFmtMemo: case ftWideMemo:
        return builder.WithIsNull(field.fName, QStringLiteral("''"));
    default: return builder.WithIsNull(field.fName, QStringLiteral("0"));
    }
}

}  // namespace

QString AddedRowsInsert(const TBaseTable& builder, const QString& storedTable, const QString& workTable)
{
    QStringList names, values;
    const TBaseFieldList& fields = builder.FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        const TBaseField& field = *fields.Items(i);
        // Auto-numbered columns are left out so that the stored table gives its own ids. Names and
        // values grow in the same pass, which keeps their positions equal.
        if (field.fKind != fkData || !field.fVisibleInInsert || field.fType == ftAutoInc)
            continue;
        names << field.fName;
        values << CopiedValue(builder, field);
    }
    // Sorting by the work table's ID makes the stored ids rise in the order of entry: rows with
    // work ids 4, 6 and 9 are inserted in that order. Loaded, changed and removed rows fail the
    // condition.
    return QStringLiteral("INSERT INTO ") + storedTable + u'(' + names.join(QStringLiteral(", ")) +
           QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + workTable +
           QStringLiteral(" WHERE EDITSTATUS = 1 ORDER BY ID");
}

QString LoadHeaderSQL(const TBaseTable& d, const QString& baslikTable, const QString& mainTable, int belgeId,
                      const QString& localSymbol)
{
    // Accounts -1, -2 and -3 get a fixed caption in place of the joined account's column, the same
    // one for code and name.
    const auto special = [&d](const char* column) {
        return QStringLiteral("Case B.CARIID WHEN -1 THEN ") + d.TextLiteral(QStringLiteral("PEŞİN")) +
               QStringLiteral(" WHEN -2 THEN ") + d.TextLiteral(QStringLiteral("AÇILIŞ")) +
               QStringLiteral(" WHEN -3 THEN ") + d.TextLiteral(QStringLiteral("DEVİR")) + QStringLiteral(" ELSE C.") +
               QLatin1String(column) + QStringLiteral(" END");
    };
    // The select follows the column list by position. The account rate is worked out: 100 at rate
    // 30 against an account total of 60 gives 3000 / 60 = 50. The four totals and ORTALAMAGUN
    // start at 0 and ORTALAMAVADE at today, so they say nothing yet about the stored lines. Outer
    // joins keep the header when its account, person or currency row is missing; localSymbol then
    // stands in for the currency.
    return QStringLiteral("INSERT INTO ") + baslikTable +
           QStringLiteral("( CARIDOVIZKURU, NOTLAR, KASA, ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, DOVIZID, KUR, "
                          "TUTARI,  CARIDOVIZTUTARI, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5,  KAYITTARIHI, "
                          "DELETED, YIL, AY, KARTNO, FIRMAKODU, FIRMAADI, PARABIRIMI, PERSONELADI,  NAKITTOPLAMI, "
                          "VISATOPLAMI, CEKTOPLAMI, SENETTOPLAMI, ORTALAMAGUN, ORTALAMAVADE)   SELECT  ") +
           d.SafeDivide(QStringLiteral("B.TUTARI * B.KUR"), QStringLiteral("B.CARIDOVIZTUTARI")) +
           QStringLiteral(", B.NOTLAR, B.KASA, B.ACIKLAMA, B.BELGENO, B.TARIH, B.CARIID, B.PERSONELID, B.DOVIZID, B.KUR, "
                          "B.TUTARI,  B.CARIDOVIZTUTARI, B.OZELKOD1, B.OZELKOD2, B.OZELKOD3, B.OZELKOD4, B.OZELKOD5,  "
                          "B.KAYITTARIHI, B.DELETED, B.YIL, B.AY, B.KARTNO,  ") +
           special("FIRMAKODU") + QStringLiteral(", ") + special("FIRMAADI") + QStringLiteral(", ") +
           d.WithIsNull(QStringLiteral("D.SEMBOL"), QuotedStr(localSymbol)) + QStringLiteral(", ") +
           d.ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")}) +
           QStringLiteral(", 0, 0, 0, 0, 0, ") + QuotedStr(d.DateToStr(QDateTime(Clock::Today(), QTime(0, 0)), false)) +
           QStringLiteral(" from ") + mainTable + QStringLiteral(" B ") + d.WithIndex(mainTable + QStringLiteral("_KARTNO")) +
           QStringLiteral(" Left Outer Join TBLCARI C ") + d.WithIndex(QStringLiteral("TBLCARI_KARTNO")) +
           QStringLiteral(" ON C.KARTNO = B.CARIID  Left Outer Join TBLPERSONEL P ") +
           d.WithIndex(QStringLiteral("TBLPERSONEL_KARTNO")) +
           QStringLiteral(" ON P.KARTNO = B.PERSONELID  Left Outer Join TBLDOVIZLER D ON D.KARTNO = B.DOVIZID  WHERE "
                          "B.KARTNO = ") +
           Int(belgeId);
}

QString LoadLinesSQL(const TBaseTable& d, const QString& detayTable, const QString& baslikTable,
                     const QString& storedLines, int belgeId, bool evrakId, bool oldStatus, const QString& localSymbol)
{
    QString extra, selected;
    // One loop builds both texts, so an optional column is in the insert list and in the select,
    // or in neither, and in the same order.
    for (const auto& [wanted, column] : {std::pair{evrakId, "EVRAKID"}, std::pair{oldStatus, "OLDSTATUS"}}) {
        if (!wanted)
            continue;
        extra += QStringLiteral(", ") + QLatin1String(column) + u' ';
        selected += QStringLiteral(", H.") + QLatin1String(column) + u' ';
    }
    QString captions = QStringLiteral(" Case H.ISLEM ");
    // Needs the kinds from flNakit to flCiroSenet to be consecutive numbers; a kind added after
    // flCiroSenet gets the ELSE caption until the bound is moved.
    for (int islem = flNakit; islem <= flCiroSenet; ++islem)
        captions += QStringLiteral(" WHEN ") + Int(islem) + QStringLiteral(" THEN ") + d.TextLiteral(FinanceLineCaption(islem)) +
                    u' ';
    captions += QStringLiteral(" ELSE ") + d.TextLiteral(FinanceLineCaption(-1)) + QStringLiteral(" END ");
    // GUN counts both ends: a line due on the voucher date gets 0 + 1 = 1, one due ten days later
    // 11. The inner SELECT TARIH has no condition, so the header work table must already hold its
    // row, and no more than one. TLTUTARI is rate times amount, and EDITSTATUS 0 marks the line as
    // unchanged.
    return QStringLiteral("INSERT INTO ") + detayTable +
           QStringLiteral("( ID, BASLIKID, PORTFOYNO, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, SIRANO, STATUS, ISLEM,  "
                          "PARABIRIMI, TLTUTARI, CARIDOVIZTUTARI, BELGEDOVIZTUTARI, EDITSTATUS, GUN, IZAHAT ") +
           extra +
           QStringLiteral(")  SELECT H.ID, H.BASLIKID, H.PORTFOYNO, H.ACIKLAMA, H.VADE, H.TUTAR, H.DOVIZID, H.KUR, "
                          "H.SIRANO, H.STATUS, H.ISLEM, ") +
           d.WithIsNull(QStringLiteral("D.SEMBOL"), QuotedStr(localSymbol)) + QStringLiteral(", H.KUR * H.TUTAR, 0, TUTAR, 0, ") +
           d.DaysBetween(QStringLiteral("(SELECT TARIH FROM ") + baslikTable + u')', QStringLiteral("H.VADE")) +
           QStringLiteral(" + 1,") + captions + selected +
           QStringLiteral(" from ") + storedLines + QStringLiteral(" H ") + d.WithIndex(storedLines + QStringLiteral("_BASLIK")) +
           QStringLiteral(" Left Outer Join TBLDOVIZLER D ON D.KARTNO = H.DOVIZID  WHERE H.BASLIKID = ") + Int(belgeId);
}

QStringList LineEditStatements(TBaseTable& builder, TDataSet& editedLines, const QString& storedTable,
                               const QString& workTable, const QList<const char*>& displayColumns)
{
    // The display columns must be disabled after CopyFrom brings the fields and before
    // AddedRowsInsert reads them, or they would be written to the stored table. The builder keeps
    // this table name and field choice after the call.
    builder.SetTableName(storedTable);
    builder.CopyFrom(editedLines);
    for (const char* column : displayColumns)
        builder.DisableField(QLatin1String(column));
    QStringList statements{AddedRowsInsert(builder, storedTable, workTable)};
    for (editedLines.First(); !editedLines.Eof(); editedLines.Next()) {
        const QString id = editedLines.FieldByName(QStringLiteral("ID")).AsString();
        switch (editedLines.FieldByName(QStringLiteral("EDITSTATUS")).AsInteger()) {
        case 2:
            // The text is taken at once, because the next changed row builds its own statement in
            // the same builder.
            builder.UpdateSQL(editedLines, QStringLiteral("ID = ") + id);
            statements << builder.Text();
            break;
        case 3:
            statements << QStringLiteral("DELETE FROM ") + storedTable + QStringLiteral(" WHERE ID = ") + id;
            break;
        // Lines at 1 are already covered by the insert above; a second statement here would store
        // them twice.
        default: break;
        }
    }
    return statements;
}

}  // namespace zd
