/*
 * Takes back a POS device that is issued to a customer account. TakeBackPosDevice reads the issued
 * devices, lets the user pick one if there are several, asks for confirmation and then changes
 * three tables in one transaction. The list can be out of date by the time the user confirms, so
 * the first update checks the holder again. A hosted list that shows such data is refreshed at the
 * end.
 */
#include "framework/zdmain/zdmain.h"

#include "framework/zdmain/posdevices.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/messages.h"
#include "framework/operations/pickers.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"

namespace zd {

// Used for both the list and the picker, so the two follow the same rule. The outer join keeps a
// device whose account row is missing; its FIRMAKODU and FIRMAADI are then null.
QString IssuedPosDevicesSQL(const TBaseTable& builder)
{
    return QStringLiteral("SELECT    PC.ID, PC.CIHAZNO, ZIMMETCARI, ZC.FIRMAKODU, ZC.FIRMAADI  FROM TBLPOSCIHAZLAR PC  "
                          "LEFT OUTER JOIN TBLCARI ZC ")
         + builder.WithIndex(QStringLiteral("TBLCARI_KARTNO")) + QStringLiteral(" ON ZC.KARTNO = PC.ZIMMETCARI WHERE ")
         + builder.WithIsNull(QStringLiteral("PC.ZIMMETCARI"), QStringLiteral("0")) + QStringLiteral(" > 0");
}

void TzdMainForm::TakeBackPosDevice()
{
    const QString sql = IssuedPosDevicesSQL(*CreateTableBuilder());
    QList<PosDevice> devices;
    TQuery query(&DataMod()->conn());
    try {
        DataMod()->openQuery(sql, &query);
    } catch (const DbError&) {
        return;  // reported by the data module
    }
    for (query.First(); !query.Eof(); query.Next())
        devices << PosDevice{query.FieldByName(QStringLiteral("ID")).AsInteger(),
                             query.FieldByName(QStringLiteral("CIHAZNO")).AsString(),
                             query.FieldByName(QStringLiteral("ZIMMETCARI")).AsInteger(),
                             query.FieldByName(QStringLiteral("FIRMAKODU")).AsString(),
                             query.FieldByName(QStringLiteral("FIRMAADI")).AsString()};
    // All rows have been copied by now, so no query stays open while the dialogs wait for the
    // user.
    query.Close();
    if (devices.isEmpty())
        return;
    // A single device skips the picker and goes straight to the confirmation. A cancelled pick
    // comes back as -1 and ends below.
    const int chosen = devices.size() == 1 ? 0 : PickPosDevice(devices);
    if (chosen < 0 || chosen >= devices.size())
        return;
    const PosDevice& device = devices[chosen];
    if (!AskYesNoWarning(QStringLiteral("Dikkat"), device.cihazNo + QStringLiteral(" Nolu Cihaz\r\n") + device.firmaAdi
                                                       + QStringLiteral(" Firmasından\r\n\r\n")
                                                       + QStringLiteral("Alınacaktır.\r\n\r\nEmin misiniz? ")))
        return;
    Connection& conn = DataMod()->conn();
    const SqlParams keys{{QStringLiteral("ID"), device.id}, {QStringLiteral("CARIID"), device.zimmetCari}};
    try {
        // The movement, the account and the device change together or not at all. The
        // device is taken first: when another station took it back meanwhile, no row changes.
        TransactionScope scope(conn);
        // Must also precede the TBLCARI update, whose subquery looks for devices the account still
        // holds. If it held 5 and 8 and returns 8, that finds 5; if it holds none, MAX(ID) is null
        // and CIHAZNO becomes null.
        if (conn.Execute(QStringLiteral("UPDATE TBLPOSCIHAZLAR SET ZIMMETCARI = 0  WHERE ID = :ID AND ZIMMETCARI = :CARIID"),
                         keys)
            != 1) {
            ShowErrorBox(QStringLiteral("İşlem Yapılamadı"), QStringLiteral("Cihazın durumu değişmiş"));
            return;
        }
        conn.Execute(QStringLiteral("INSERT INTO TBLPOSCIHAZHAREKET(CIHAZID, TARIH, ISLEM, CARIID) "
                                    "VALUES(:ID, :TARIH, 1, :CARIID)"),
                     keys + SqlParams{{QStringLiteral("TARIH"), QDateTime(Clock::Today(), QTime(0, 0))}});
        // The customer keeps the number of a device still held, if any.
        conn.Execute(QStringLiteral("UPDATE TBLCARI SET CIHAZNO = (SELECT CIHAZNO FROM TBLPOSCIHAZLAR WHERE ID = "
                                    "(SELECT MAX(ID) FROM TBLPOSCIHAZLAR WHERE ZIMMETCARI = :CARIID)) "
                                    "WHERE KARTNO = :KARTNO"),
                     {{QStringLiteral("CARIID"), device.zimmetCari}, {QStringLiteral("KARTNO"), device.zimmetCari}});
        // Reached only when all three statements have run; an error before it skips to the
        // handler, and the refresh below is not done.
        scope.Commit();
    } catch (const DbError& error) {
        ApplicationEventsException(QString::fromUtf8(error.what()));
        return;
    }
    // HostedFormIs is also what makes the dereference valid, as it is false when no form is
    // hosted.
    if ((HostedFormIs(QStringLiteral("TcariKartlarFrm")) || HostedFormIs(QStringLiteral("TcariKartlarOzetFrm"))
         || HostedFormIs(QStringLiteral("TposCihazListFrm")))
        && MainHooks().refreshHostedList)
        MainHooks().refreshHostedList(*CurrentForm());
}

// Returns an index into devices, or -1. The picker runs the query afresh, so it can offer a device
// issued since the list was read; that one is not found below and counts as no choice.
int TzdMainForm::PickPosDevice(const QList<PosDevice>& devices)
{
    const QString fields = QStringLiteral("CIHAZNO;FIRMAKODU;FIRMAADI");
    QString chosen;
    if (!SelectFromSQL(IssuedPosDevicesSQL(*CreateTableBuilder()), fields,
                       QStringLiteral("Cihaz No;Firma Kodu; Firma Adı"), QStringLiteral("ID"),
                       QStringLiteral("Cihaz No / Firma Kodu / Adı"), fields, false, chosen))
        return -1;
    // The picker hands the ID back as text, so the numbers are compared as text.
    for (qsizetype i = 0; i < devices.size(); ++i)
        if (QString::number(devices[i].id) == chosen)
            return int(i);
    return -1;
}

}  // namespace zd
