/*
 * Writes a hand-over as four steps in one transaction: the holder on the device, the movement, the
 * device number on the customer and the audit row. The first step also decides whether the device
 * is still free, so the others rely on it. The outcome comes back as a result code, and database
 * errors are turned into Failed instead of reaching the caller.
 */
#include "masterdata/pos/poshandover.h"

#include "framework/data/basedatamod.h"
#include "framework/messages/messages.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QDateTime>

namespace zd {

namespace {

constexpr int kPosHareketModul = 99;
constexpr int kIslemTeslimEt = 0;

}  // namespace

PosHandOverResult HandOverPosDevice(TBaseDataModule& dm, int deviceId, int customer, const QDate& day)
{
    // Catches an ID of 0 or below before a transaction is opened.
    if (deviceId < 1)
        return PosHandOverResult::NoDevice;
    Connection& conn = dm.conn();
    try {
        // Leaving the block without Commit, by the early return or by an exception, undoes what
        // was written.
        TransactionScope scope(conn);
        // Taking the device out of stock first: a second station that handed it over
        // meanwhile leaves no row to change.
        const qint64 taken = conn.Execute(
            QStringLiteral("UPDATE TBLPOSCIHAZLAR SET ZIMMETCARI = :CARI "
                           "WHERE ID = :ID AND (ZIMMETCARI IS NULL OR ZIMMETCARI = 0)"),
            {{QStringLiteral("CARI"), customer}, {QStringLiteral("ID"), deviceId}});
        // The condition on ZIMMETCARI lets the UPDATE change one row when the device is free and
        // none when it is held or gone.
        if (taken != 1) {
            ShowErrorBox(QStringLiteral("İşlem Yapılamadı"), QStringLiteral("Cihazın durumu değişmiş"));
            return PosHandOverResult::StateChanged;
        }
        // The movement is dated at midnight of the chosen day. PosCihazHareketSQL shows ISLEM 0 as
        // a hand-over and 1 as a return.
        conn.Execute(QStringLiteral("INSERT INTO TBLPOSCIHAZHAREKET(CIHAZID, TARIH, ISLEM, CARIID) "
                                    "VALUES(:ID, :TARIH, :ISLEM, :CARI)"),
                     {{QStringLiteral("ID"), deviceId},
                      {QStringLiteral("TARIH"), QDateTime(day, QTime(0, 0))},
                      {QStringLiteral("ISLEM"), kIslemTeslimEt},
                      {QStringLiteral("CARI"), customer}});
        // The customer has room for one number, so a later device replaces the earlier one.
        conn.Execute(QStringLiteral("UPDATE TBLCARI SET CIHAZNO = (SELECT CIHAZNO FROM TBLPOSCIHAZLAR  WHERE ID = :ID)"
                                    " WHERE KARTNO = :CARI"),
                     {{QStringLiteral("ID"), deviceId}, {QStringLiteral("CARI"), customer}});
        dm.SaveLog(kPosHareketModul, deviceId, 1);
        scope.Commit();
    } catch (const DbError& error) {
        // An error already shown to the user is not shown a second time.
        if (!error.Reported())
            ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("İşlem Yapılamadı\r\n") + error.Message());
        return PosHandOverResult::Failed;
    }
    return PosHandOverResult::Done;
}

}  // namespace zd
