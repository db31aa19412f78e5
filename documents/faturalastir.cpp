/*
 * Turns the open waybills or orders of one account into a new invoice or waybill. Choosing a kind
 * loads the accounts into firmaQ, choosing an account loads its documents into fatQ, and the ticks
 * set in the grid become a comma-separated list of KARTNOs. Belgelendir puts that list into an
 * editor window created by class name and runs it modally. The two dialogs at the end share all of
 * this and differ in their table of kinds and their buttons.
 */
#include "documents/faturalastir.h"

#include "documents/donusum.h"
#include "documents/faturaforms.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/editorparts.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>

namespace zd {

namespace {

const char kFormat[] = "#,#0.#0";

// The combo box lists the entries in this order and its index selects the entry again. The targets
// are class names for CreateFormOfClass and must match the registered spelling.
const std::array<TBelgelendirKind, 4> kIrsaliyeKinds{{
    {"Alış İrsaliyesi", "TBLALIRSBASLIK", false, {"TalisFaturasiFrm", nullptr}},
    {"Satış İrsaliyesi", "TBLSATIRSBASLIK", false, {"TsatisFaturasiFrm", nullptr}},
    {"Alış İade İrsaliyesi", "TBLALIRSIADEBASLIK", false, {"TalisIadeFrm", nullptr}},
    {"Satış İade İrsaliyesi", "TBLSATIRSIADEBASLIK", false, {"TsatisIadeFrm", nullptr}},
}};

// Target 0 is the invoice and target 1 the waybill, as the two buttons of the order picker expect.
// A received order leads to sales documents, a placed one to purchase documents.
const std::array<TBelgelendirKind, 2> kSiparisKinds{{
    {"Alınan Sipariş", "TBLALSIPBASLIK", true, {"TsatisFaturasiFrm", "TsatisIrsaliyesiFrm"}},
    {"Verilen Sipariş", "TBLVERSIPBASLIK", true, {"TalisFaturasiFrm", "TalisIrsaliyesiFrm"}},
}};

}  // namespace

// Uses the same OpenSourceCondition as the document query below, so an account offered here has at
// least one document to show there. If the two conditions drifted apart, the user could choose an
// account and get an empty grid.
QString BelgelendirFirmaSQL(const TBaseTable& d, const TBelgelendirKind& kind)
{
    return QStringLiteral("Select KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, ") +
           d.ConcatText({QStringLiteral("FIRMAKODU"), QStringLiteral("'\\\\'"), QStringLiteral("FIRMAADI")}) +
           QStringLiteral(" AS FULLNAME From TBLCARI Where DELETED = 0 AND KARTNO IN (Select CARIID From ") +
           QLatin1String(kind.headerTable) + QStringLiteral(" Where ") + OpenSourceCondition(d, kind.siparis) +
           QStringLiteral(") Order By FIRMAKODU");
}

QString BelgelendirBelgeSQL(const TBaseTable& d, const TBelgelendirKind& kind, int cariId)
{
    // SEC is no column of the table but a constant 0 that gives the grid a field to tick; the
    // ticks live in the opened dataset alone.
    return QStringLiteral("Select  CAST(0 AS SMALLINT) AS SEC, KARTNO, BELGENO, ACIKLAMA, TARIH, TUTARI  from ") +
           QLatin1String(kind.headerTable) + QStringLiteral("  WHERE ") + OpenSourceCondition(d, kind.siparis) +
           QStringLiteral(" AND CARIID = ") + QString::number(cariId);
}

QString TickedKartNos(TDataSet& rows)
{
    if (!rows.Active())
        return QString();
    const int sec = rows.FieldByName(QStringLiteral("SEC")).Index();
    const int kartNo = rows.FieldByName(QStringLiteral("KARTNO")).Index();
    QStringList list;
    // Rows 11, 12 and 15 with SEC 1, 0 and 1 give "11,15"; with no tick the result is empty, which
    // Belgelendir takes as nothing to do.
    for (int row = 0; row < rows.RecordCount(); ++row)
        if (rows.RawValueAt(row, sec).toInt() != 0)
            list << QString::number(rows.RawValueAt(row, kartNo).toLongLong());
    return list.join(u',');
}

// FKinds is a view and copies nothing, so the array passed in must outlive the dialog; both
// derived classes pass constants of this file.
TbelgelendirDialog::TbelgelendirDialog(QWidget* parent, std::span<const TBelgelendirKind> kinds)
    : TminiDialog(parent),
      fTipiCombo(new QComboBox(ClientArea())),
      firmaNo(new TcxDBLookupComboBox(ClientArea())),
      cxGrid1(new TcxGrid(ClientArea())),
      firmaQ(MakeNamedQuery(this, "firmaQ")),
      fatQ(MakeNamedQuery(this, "fatQ")),
      FKinds(kinds)
{
    SetHeaderImageIndex(33);
    fTipiCombo->setObjectName(QStringLiteral("fTipiCombo"));
    firmaNo->setObjectName(QStringLiteral("firmaNo"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    for (const TBelgelendirKind& kind : kinds)
        fTipiCombo->addItem(QString::fromUtf8(kind.caption));
    auto* layout = new QGridLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(QStringLiteral("Fatura Tipi"), ClientArea()), 0, 0);
    layout->addWidget(fTipiCombo, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Firma"), ClientArea()), 1, 0);
    layout->addWidget(firmaNo, 1, 1);
    layout->addWidget(cxGrid1, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    cxGrid1->AddColumn(QStringLiteral("SEC"), QStringLiteral("Seçim"), 50).checkBox = true;
    for (const auto& [field, caption, width] : {std::tuple{"BELGENO", "Belge No", 110}, {"TARIH", "Tarih", 90},
                                                {"ACIKLAMA", "Açıklama", 200}, {"TUTARI", "Tutarı", 100}})
        cxGrid1->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width).readOnly = true;
    // The grid as a whole is editable so that SEC can be ticked; the other columns were made
    // read-only one by one above.
    cxGrid1->SetEditable(true);
    cxGrid1->SetShowFooter(true);
    cxGrid1->SetFooterSummary(QStringLiteral("TUTARI"), GridSummaryKind::Sum, QLatin1String(kFormat));
    cxGrid1->LayoutChanged();
    resize(620, 460);
    firmaNo->SetListSource(firmaQ, QStringLiteral("KARTNO"), QStringLiteral("FULLNAME"));
    fatQ->AfterOpen = [this](TDataSet& d) { fatQAfterOpen(d); };
    // Connected after the combo box is filled, because adding the first item already changes the
    // current index and would start a query inside the constructor.
    connect(fTipiCombo, &QComboBox::currentIndexChanged, this, [this] { fTipiComboPropertiesChange(); });
    connect(firmaNo, &QComboBox::currentIndexChanged, this, [this] { firmaNoPropertiesChange(); });
    // Without a data module the dialog can still be built; the queries stay unconnected and
    // fTipiComboPropertiesChange returns before it opens one.
    if (GetDataMod()) {
        SetConnection(firmaQ);
        SetConnection(fatQ);
    }
}

void TbelgelendirDialog::FormShow()
{
    TminiDialog::FormShow();
    // Setting index 0 emits nothing when it is already 0, so the reload is called by hand; the
    // blocker keeps it from running twice when the index does change.
    const QSignalBlocker blocker(fTipiCombo);
    fTipiCombo->setCurrentIndex(0);
    fTipiComboPropertiesChange();
}

void TbelgelendirDialog::fTipiComboPropertiesChange()
{
    const int index = fTipiCombo->currentIndex();
    if (index < 0 || index >= int(FKinds.size()) || !GetDataMod())
        return;
    {
        // While the account list is swapped, index changes of firmaNo would query documents for a
        // half-loaded list. They are blocked here, and the documents are reloaded once after the
        // block.
        const QSignalBlocker blocker(firmaNo);
        firmaQ->Close();
        OpenSQL(BelgelendirFirmaSQL(*Table(), FKinds[index]), firmaQ);
        firmaNo->SetListSource(firmaQ, QStringLiteral("KARTNO"), QStringLiteral("FULLNAME"));
        firmaNo->setCurrentIndex(firmaQ->IsEmpty() ? -1 : 0);
    }
    firmaNoPropertiesChange();
}

void TbelgelendirDialog::firmaNoPropertiesChange()
{
    // Closed first and left closed when no account is chosen, so the grid does not go on showing
    // the previous account's documents.
    fatQ->Close();
    const int index = fTipiCombo->currentIndex();
    if (firmaQ->Active() && !firmaQ->IsEmpty() && firmaNo->currentIndex() >= 0 && index >= 0) {
        OpenSQL(BelgelendirBelgeSQL(*Table(), FKinds[index], firmaNo->currentData().toInt()), fatQ);
        // SEC comes from an expression, not from a table column, and must be made writable before
        // the user can tick it.
        fatQ->FieldByName(QStringLiteral("SEC")).SetReadOnly(false);
    }
    cxGrid1->SetDataSet(fatQ);
}

void TbelgelendirDialog::fatQAfterOpen(TDataSet& dataSet)
{
    SetFloatFormats(dataSet, QLatin1String(kFormat));
}

bool TbelgelendirDialog::Belgelendir(int target, bool irsaliyeList)
{
    // Posts the row still being edited; otherwise the tick set last could be missing from the
    // list.
    GetDataMod()->PostDataset(fatQ);
    const QString list = TickedKartNos(*fatQ);
    const int index = fTipiCombo->currentIndex();
    if (list.isEmpty() || index < 0 || !FKinds[index].targets[target])
        return false;
    // The pointer owns the window although it also has a parent, so the window is destroyed on
    // every way out of this method.
    std::unique_ptr<QWidget> window(CreateFormOfClass(QLatin1String(FKinds[index].targets[target]), GetMainForm()));
    // The editor must be a TFaturaForm to take the list: waybill numbers go into FIrsaliyeNo,
    // order numbers into FSiparisNo, and both are set before the window runs.
    auto* form = dynamic_cast<TFaturaForm*>(window.get());
    if (!form)
        return false;
    (irsaliyeList ? form->FIrsaliyeNo : form->FSiparisNo) = list;
    Presenter().RunDialog(*form);
    // True says that the window was shown, not that the user saved a document in it.
    return true;
}

TirsaliyeFaturalastirForm::TirsaliyeFaturalastirForm(QWidget* parent) : TbelgelendirDialog(parent, kIrsaliyeKinds)
{
    setObjectName(QStringLiteral("TirsaliyeFaturalastirForm"));
    setWindowTitle(QStringLiteral("İrsaliye Faturalaştır"));
    myPanel->SetHeader(QStringLiteral("İrsaliye Faturalaştır"));
    myPanel->SetRemark(QStringLiteral("İrsaliyeleştirelecek Faturayı Seçin"));
    okButton->setText(QStringLiteral("Faturalaştır"));
}

void TirsaliyeFaturalastirForm::Faturalastir()
{
    Belgelendir(0, true);
}

void TirsaliyeFaturalastirForm::cmdOKExecute()
{
    // The editor runs modally inside this call, so the picker handles its own OK after the editor
    // has closed.
    Faturalastir();
    TbelgelendirDialog::cmdOKExecute();
}

TsiparisFaturalastirFrm::TsiparisFaturalastirFrm(QWidget* parent)
    : TbelgelendirDialog(parent, kSiparisKinds),
      cxButton1(new QPushButton(QStringLiteral("Faturalaştır"), ClientArea())),
      cxButton2(new QPushButton(QStringLiteral("İrsaliyeleştir"), ClientArea()))
{
    setObjectName(QStringLiteral("TsiparisFaturalastirFrm"));
    setWindowTitle(QStringLiteral("Sipariş Belgelendirme"));
    myPanel->SetHeader(QStringLiteral("Sipariş Faturalaştır / İrsaliyeleştir"));
    myPanel->SetRemark(QStringLiteral("Sipariş Faturalaştırma / İrsaliyeleştirme İşlemi"));
    // OK cannot tell invoice from waybill, so it is hidden and two buttons in the client area take
    // its place.
    okButton->hide();
    cancelButton->setText(QStringLiteral("Kapat"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    QPixmap glyph;
    ZDLoadBitmap(10, glyph);
    for (QPushButton* button : {cxButton1, cxButton2})
        button->setIcon(glyph);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    // The cast relies on the base constructor having installed a QGridLayout, and row 3 on its
    // using rows 0 to 2; a change to the base layout must keep both true.
    static_cast<QGridLayout*>(ClientArea()->layout())->addLayout(buttons, 3, 0, 1, 2);
    connect(cxButton1, &QPushButton::clicked, this, &TsiparisFaturalastirFrm::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TsiparisFaturalastirFrm::cxButton2Click);
}

void TsiparisFaturalastirFrm::cxButton1Click()
{
    Belgelendir(0, false);
    accept();
}

void TsiparisFaturalastirFrm::cxButton2Click()
{
    // Target 1 is the waybill window of the chosen order kind.
    Belgelendir(1, false);
    accept();
}

}  // namespace zd
