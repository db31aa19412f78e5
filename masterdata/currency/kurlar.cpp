/*
 * Stores daily exchange rates in TBLKURLAR and looks them up again. KurlariGuncelle walks a range
 * of days, reading each day's file and handing the list to KurGunuKaydet, which replaces that day
 * in one transaction. GetKur answers from the same table and, when a rate is missing, can open the
 * editor through the hook and query again. Both sides build the day with KurGunuText, so stored
 * and searched values match, and DOVIZID holds a card's KARTNO, not its ID.
 */
#include "masterdata/currency/kurlar.h"

#include "framework/core/servertype.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

constexpr int kKurModul = 7;

}  // namespace

QString KurGunuText(const TBaseTable& builder, const QDate& day)
{
    return QuotedStr(builder.DateToStr(QDateTime(day, QTime(0, 0)), false));
}

// The count is thrown away; the query runs only for the lock that the hint takes. It must come
// before the day's delete and inside the same transaction. A server with an empty hint gets no
// query.
void KurGunuKilitle(Connection& conn, const TBaseTable& builder, const QDate& day)
{
    const QString lock = builder.WithReadLock();
    if (!lock.isEmpty())
        conn.Fetch(QStringLiteral("Select Count(*) From TBLKURLAR") + lock + QStringLiteral(" Where TARIH = ") +
                   KurGunuText(builder, day));
}

// Both forms pick one card per code, sorting by DELETED first and then by highest KARTNO. With
// card 5 live and card 9 deleted under one symbol, 5 is used; with both live, 9 is. An unknown
// code inserts nothing: the batch leaves @KNo at -1, and the other form selects no row.
QString KurEkleSql(const TBaseTable& builder, const QDate& day)
{
    const QString tarih = KurGunuText(builder, day);
    if (builder.ServerType() == ssMSSQL)
        return QStringLiteral("Set DateFormat DMY\n"
                              "Declare @Tarih DateTime, @Sembol VarChar(8), @KNo Int\n"
                              "Set @Sembol = :SEMBOL\n"
                              "Set @Tarih = %1\n"
                              "Set @KNo = -1\n"
                              "Select Top 1 @KNo = KARTNO From TBLDOVIZLER Where SEMBOL = @Sembol "
                              "Order By DELETED, KARTNO Desc\n"
                              "If @KNo > 0\n"
                              "  Insert Into TBLKURLAR(TARIH, ALIS, SATIS, DOVIZID) Values(@Tarih, :ALIS, :SATIS, @KNo)")
            .arg(tarih);
    return QStringLiteral("Insert Into TBLKURLAR(TARIH, ALIS, SATIS, DOVIZID) Select %1, :ALIS, :SATIS, KARTNO "
                          "From TBLDOVIZLER Where SEMBOL = :SEMBOL Order By DELETED, KARTNO Desc Limit 1")
        .arg(tarih);
}

void KurGunuKaydet(TBaseDataModule& dm, const QDate& day, TDovizList& list)
{
    const auto builder = CreateTableBuilder(dm.ServerType());
    Connection& conn = dm.conn();
    {
        TransactionScope scope(conn);
        KurGunuKilitle(conn, *builder, day);
        // Clears the whole day, including currencies that the list lacks, so an empty list leaves
        // the day without rates.
        conn.Execute(QStringLiteral("DELETE FROM TBLKURLAR WHERE TARIH = ") + KurGunuText(*builder, day));
        const QString insert = KurEkleSql(*builder, day);
        for (const TDoviz& doviz : list)
            conn.Execute(insert, {{QStringLiteral("SEMBOL"), doviz.Sembol},
                                  {QStringLiteral("ALIS"), doviz.Alis},
                                  {QStringLiteral("SATIS"), doviz.Satis}});
        // MAX on an empty table yields a null, which toInt turns into 0.
        const ResultSet maxId = conn.Fetch(QStringLiteral("Select MAX(ID) FROM TBLKURLAR"));
        dm.SaveLog(kKurModul, maxId.rows.empty() ? 0 : maxId.rows.front().value(0).toInt(), 1);
        scope.Commit();
    }
    // Reached only after the commit; if a statement throws, the caller keeps its list.
    FreeDovizList(list);
}

// Rates are stored under the day asked for, even when the file belongs to an earlier publication
// day: a Sunday gets Friday's rates under Sunday's date. Because the try block sits inside the
// loop, one bad day doesn't stop the rest. The status argument must hold a callable, since an
// empty std::function throws when called.
void KurlariGuncelle(TBaseDataModule& dm, const QDate& ilk, const QDate& son,
                     const std::function<void(const QString&)>& status)
{
    status(QStringLiteral("Başlıyor..."));
    for (QDate day = ilk; day <= son; day = day.addDays(1)) {
        status(day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" Alınıyor"));
        TDovizList list;
        try {
            if (ReadKurFile(list, day))
                KurGunuKaydet(dm, day, list);
        } catch (const std::exception& error) {
            ShowErrorBox(QStringLiteral("Kur Güncelle"), QString::fromStdString(error.what()));
        }
    }
}

std::function<void(const QDate&)>& ShowKurlarHook()
{
    static std::function<void(const QDate&)> hook;
    return hook;
}

void ShowKurlar(const QDate& tarih)
{
    if (ShowKurlarHook())
        ShowKurlarHook()(tarih.isValid() ? tarih : Clock::Today());
}

bool GetKur(int dovizId, TKurBilgisi& kur)
{
    if (dovizId == 0) {
        kur.Alis = kur.Satis = 1;
        return true;
    }
    // An unset date can arrive as invalid or as 30 December 1899, the zero of Delphi-style date
    // values.
    if (!kur.Tarih.isValid() || kur.Tarih.date() == QDate(1899, 12, 30))
        kur.Tarih = QDateTime(Clock::Today(), QTime(0, 0));
    TCommonMainForm* main = MainForm();
    TBaseDataModule* dm = main ? main->DataMod() : nullptr;
    if (!dm)
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok"));
    const QString sql = QStringLiteral(" Select ALIS, SATIS FROM TBLKURLAR  Where TARIH = ") +
                        KurGunuText(*CreateTableBuilder(dm->ServerType()), kur.Tarih.date()) +
                        QStringLiteral(" and  DOVIZID = ") + QString::number(dovizId);
    TQuery& q = dm->tempQuery();
    // Runs the same query before and after the editor, and writes to kur only when a row exists.
    const auto found = [&] {
        dm->openQuery(sql, &q);
        if (q.IsEmpty())
            return false;
        kur.Alis = q.FieldByName(QStringLiteral("ALIS")).AsFloat();
        kur.Satis = q.FieldByName(QStringLiteral("SATIS")).AsFloat();
        return true;
    };
    bool result = found();
    if (!result) {
        result = main->AskYesNoWarning(QStringLiteral("Kur Bulunamadı"),
                                       kur.Tarih.date().toString(QStringLiteral("dd.MM.yyyy")) +
                                           QStringLiteral(" Tarihine ait kur bulunamadı.\r\n\r\n"
                                                          "Şimdi girmek ister misiniz?\r\n\r\n"));
        bool entered = false;
        if (result) {
            // The module's shared query is released while the editor is open; found opens it again
            // afterwards.
            dm->closeQ(&q);
            ShowKurlar(kur.Tarih.date());
            entered = found();
        }
        // Without a stored rate the caller gets 1 and 1, even when the answer was "Evet" and the
        // result is therefore true.
        if (!entered)
            kur.Alis = kur.Satis = 1;
    }
    dm->closeQ(&q);
    return result;
}

}  // namespace zd
