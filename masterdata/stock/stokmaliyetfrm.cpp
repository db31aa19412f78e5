/*
 * Runs two dialogs over the prices of stock cards. The costing dialog turns its radio buttons and
 * VAT box into arguments for Maliyetlendir and shows the names that call reports until it ends or
 * throws. The bulk price dialog opens one query when shown and binds it to an editable grid; a
 * changed row comes back through ApplyUpdate, which passes it to TopluFiyatSatirYaz by field name.
 * Both dialogs take their connection from the form's data module and leave the data alone when
 * there is none.
 */
#include "masterdata/stock/stokmaliyetfrm.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/stock/stokmaliyet.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/ui/cxgrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

namespace zd {

TstokmaliyetFrm::TstokmaliyetFrm(QWidget* parent)
    : TminiDialog(parent), kdvDahil(new QCheckBox(QStringLiteral("KDV Dahil"), ClientArea())),
      durumLabel(new QLabel(QStringLiteral("Bekliyor"), ClientArea()))
{
    setObjectName(QStringLiteral("stokmaliyetFrm"));
    setWindowTitle(QStringLiteral("Stok Maliyetlendirme"));
    myPanel->SetHeader(QStringLiteral("Stok Maliyetlendirme"));
    myPanel->SetRemark(QStringLiteral("Sisteme Kayıtlı Stokların Maliyetlendirilmesi"));
    SetHeaderImageIndex(48);
    auto* group = new QGroupBox(QStringLiteral(" Maliyetlendirme Seçenekleri "), ClientArea());
    auto* groupLayout = new QVBoxLayout(group);
    // The position of a caption is its meaning: cmdOKExecute casts the button's index to
    // TMaliyetSecenek, so reordering this list changes which cost is calculated.
    for (const char* caption : {"En düşük ALIŞ FİYATI", "En yüksek ALIŞ FİYATI", "Ortalama ALIŞ FİYATI", "Son ALIŞ FİYATI"}) {
        secenekler << new QRadioButton(QString::fromUtf8(caption), group);
        groupLayout->addWidget(secenekler.last());
    }
    secenekler.last()->setChecked(true);
    kdvDahil->setObjectName(QStringLiteral("kdvDahil"));
    durumLabel->setObjectName(QStringLiteral("durumLabel"));
    durumLabel->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(group);
    layout->addWidget(kdvDahil);
    layout->addWidget(durumLabel);
    layout->addStretch(1);
    resize(380, 330);
}

void TstokmaliyetFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    // Index 3 is the last purchase price, the button checked at construction. The buttons share
    // one parent, so Qt keeps them exclusive and at most one index replaces it.
    int secenek = 3;
    for (int i = 0; i < secenekler.size(); ++i)
        if (secenekler[i]->isChecked())
            secenek = i;
    durumLabel->setText(QStringLiteral("Bekliyor"));
    durumLabel->show();
    try {
        Maliyetlendir(dm->conn(), *Table(), TMaliyetSecenek(secenek), kdvDahil->isChecked(), [this](const QString& cinsi) {
            durumLabel->setText(cinsi);
            // The costing holds this thread, so the label repaints only if events are processed
            // here. User input stays queued, which keeps a second click on OK from starting
            // another run inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& error) {
        // After a failure the dialog stays open with its choices intact, so the user can try
        // again; accept() is reached only when the call returns normally.
        durumLabel->hide();
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
        return;
    }
    durumLabel->hide();
    accept();
}

void TTopluFiyatQuery::ApplyUpdate(QVariantList& row, const QVariantList&)
{
    QVariantMap values;
    // Value i of the row belongs to field i of the query, so both must keep the order of the
    // SELECT. Keying by name frees the writer from that order.
    for (int i = 0; i < FieldCount(); ++i)
        values.insert(Fields(i).FieldName(), row.value(i));
    // The method returns nothing, so an exception is the only way to tell the caller that the row
    // was not written.
    if (!GetConnection())
        throw DbError(QStringLiteral("Bağlantı yok"), SQLText());
    TopluFiyatSatirYaz(*GetConnection(), values);
}

// The query starts without a connection; FormShow supplies it before opening.
TtopluFiyatDegistirFrm::TtopluFiyatDegistirFrm(QWidget* parent)
    : TminiDialog(parent), fiyatQ(new TTopluFiyatQuery(nullptr, this)), cxGrid1(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("topluFiyatDegistirFrm"));
    setWindowTitle(QStringLiteral("Toplu Stok Fiyat Değiştir"));
    myPanel->SetHeader(QStringLiteral("Toplu Stok Değiştir"));
    myPanel->SetRemark(QStringLiteral("Toplu Stok KDV ve Satış Fiyatları Değiştir"));
    SetHeaderImageIndex(51);
    cancelButton->hide();
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1);
    const QList<std::pair<const char*, const char*>> columns = {
        {"STOKKODU", "Stok Kodu"},         {"CINSI", "Cinsi"},               {"KARORANI", "Kar Oranı"},
        {"KDV", "KDV"},                    {"KDVDAHIL", "KDV Dahil"},        {"SATISFIYATI1", "1. Sat. F."},
        {"SATISFIYATI2", "2. Sat. F."},    {"SATISFIYATI3", "3. Sat. F."},   {"SATISFIYATI4", "4. Sat. F."},
        {"MINUMUMFIYAT", "Min. Sat. F."},  {"ALISFIYATI1", "1. Al. F."},     {"MAXIMUMFIYAT", "Max. Al. F."}};
    for (const auto& [field, caption] : columns) {
        const QString name = QLatin1String(field);
        GridColumn& column = cxGrid1->AddColumn(name, QString::fromUtf8(caption), name == QLatin1String("CINSI") ? 200 : 80);
        // Stock code and name identify the card here and cannot be edited; the other columns can.
        column.readOnly = name == QLatin1String("STOKKODU") || name == QLatin1String("CINSI");
        column.checkBox = name == QLatin1String("KDVDAHIL");
        // The name test catches the four sale prices, the purchase price and both limits,
        // MINUMUMFIYAT and MAXIMUMFIYAT. KDV does not match and keeps the default format.
        if (name.contains(QLatin1String("FIYAT")) || name == QLatin1String("KARORANI")) {
            column.displayFormat = QStringLiteral("#,#0.#0");
            column.alignment = Qt::AlignRight;
        }
    }
    cxGrid1->SetEditable(true);
    cxGrid1->SetAppendable(false);
    cxGrid1->SetIncSearch(true);
    cxGrid1->SetGoToNextCellOnEnter(true);
    cxGrid1->LayoutChanged();
    fiyatQ->BeforeInsert = [](TDataSet&) { return false; };
    resize(1000, 520);
}

// Closes the query while the grid still exists; QObject deletes the form's children only after
// this body has run.
TtopluFiyatDegistirFrm::~TtopluFiyatDegistirFrm() { fiyatQ->Close(); }

void TtopluFiyatDegistirFrm::FormShow()
{
    TminiDialog::FormShow();
    TBaseDataModule* dm = GetDataMod();
    // An open query is left as it is when the form is shown again, so the grid keeps its rows.
    if (!dm || fiyatQ->Active())
        return;
    try {
        fiyatQ->SetConnection(&dm->conn());
        fiyatQ->SetSQLText(TopluFiyatGridSQL());
        fiyatQ->Open();
        // The grid is bound last, so when opening throws it is not given a query without rows.
        cxGrid1->SetDataSet(fiyatQ);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
    }
}

}  // namespace zd
