/*
 * Lets the user pick a day, a device in stock and a live account, and passes the three to
 * HandOverPosDevice. Each showing of the dialog sets the day to today and reads both lists again.
 * The chosen IDs travel as the data of the combo box items, and after a successful hand-over the
 * open lists that show the changed tables are refreshed.
 */
#include "masterdata/pos/posteslim.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/listbaseform.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/pos/poshandover.h"
#include "masterdata/pos/possql.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/text/clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>

namespace zd {

namespace {

constexpr int kTeslimImage = 134;

// The rows of the statement as items: the texts of the shown columns joined, the first
// column as the item's value; the first item chosen.
void Fill(QComboBox& box, TBaseDataModule& dm, const QString& sql, const QStringList& shown)
{
    // Emptied before the query runs, so a failing one leaves no old choices and OK then finds
    // nothing to hand over.
    box.clear();
    try {
        const ResultSet rows = dm.conn().Fetch(sql);
        // The texts follow the order of the shown names, not that of the statement, and case does
        // not matter. With CIHAZNO and GELENFIRMAADI, device P-2 from account TED reads "P-2 -
        // TED", while its ID is kept as the value.
        for (const QVariantList& row : rows.rows) {
            QStringList texts;
            for (const QString& column : shown)
                for (int i = 0; i < rows.columns.size(); ++i)
                    if (rows.columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
                        texts << row.value(i).toString();
            box.addItem(texts.join(QStringLiteral(" - ")), row.value(0));
        }
    } catch (const DbError&) {
        return;  // reported by the data module
    }
    // An empty result selects nothing, which makes currentData invalid.
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

}  // namespace

TposTeslimEtFrm::TposTeslimEtFrm(QWidget* parent)
    : TminiDialog(parent), tarihEdit(new QDateEdit(ClientArea())), cihazCB(new QComboBox(ClientArea())),
      firmaCB(new QComboBox(ClientArea()))
{
    setObjectName(QStringLiteral("posTeslimEtFrm"));
    setWindowTitle(QStringLiteral("POS Cihaz Teslim Etme"));
    myPanel->SetHeader(QStringLiteral("POS Cihaz Teslim Etme"));
    myPanel->SetRemark(QStringLiteral("Bayiye Teslim Edilecek POS Cihazını Seçin"));
    SetHeaderImageIndex(kTeslimImage);
    tarihEdit->setObjectName(QStringLiteral("tarihEdit"));
    tarihEdit->setCalendarPopup(true);
    tarihEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    cihazCB->setObjectName(QStringLiteral("cihazCB"));
    firmaCB->setObjectName(QStringLiteral("firmaCB"));
    auto* rows = new QFormLayout(ClientArea());
    rows->addRow(QStringLiteral("Tarih"), tarihEdit);
    rows->addRow(QStringLiteral("Cihaz"), cihazCB);
    rows->addRow(QStringLiteral("Firma"), firmaCB);
    resize(420, 260);
}

void TposTeslimEtFrm::FormShow()
{
    TminiDialog::FormShow();
    // Set before the data module is looked up, so the day is filled in even without a database.
    tarihEdit->setDate(Clock::Today());
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    const std::unique_ptr<TBaseTable> builder = PosBuilder();
    Fill(*cihazCB, *dm, PosCihazStoktaSQL(*builder), {QStringLiteral("CIHAZNO"), QStringLiteral("GELENFIRMAADI")});
    Fill(*firmaCB, *dm, PosCariSQL(*builder), {QStringLiteral("FIRMAKODU"), QStringLiteral("FIRMAADI")});
}

void TposTeslimEtFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    // An empty box yields an invalid value here, which the condition below tells apart from a real
    // ID.
    const QVariant device = cihazCB->currentData();
    const QVariant customer = firmaCB->currentData();
    // The tests run from left to right, so dm is not used when it is null and nothing is written
    // without both choices. The account lists are refreshed as well because the hand-over changes
    // the device number in TBLCARI.
    if (dm && device.isValid() && customer.isValid()
        && HandOverPosDevice(*dm, device.toInt(), customer.toInt(), tarihEdit->date()) == PosHandOverResult::Done)
        RefreshHostedList({QStringLiteral("zd::TcariKartlarFrm"), QStringLiteral("zd::TcariKartlarOzetFrm"),
                           QStringLiteral("zd::TposCihazListFrm")},
                          edEdit);
    // The dialog closes whatever the outcome; a refused or failed hand-over has already shown its
    // message.
    accept();
}

}  // namespace zd
