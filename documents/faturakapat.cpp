/*
 * Runs two modal dialogs: one closes a chosen invoice against a chosen payment of an account, the
 * other lists the closings of one invoice. The Show functions create a dialog, fill its public
 * fields and run it; the data is read when the window is shown, so those fields must be set
 * before. After a closing both lists are read again, so the remaining amounts come from the
 * database and are not computed here. FTip selects the captions and the SQL of both dialogs, and
 * the module whose right is checked.
 */
#include "documents/faturakapat.h"

#include "documents/faturakapatsql.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/editorparts.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/zdislemler.h"
#include "platform/db/query.h"
#include "platform/text/displayformat.h"
#include "platform/ui/cxgrid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace zd {

namespace {

// Shared by columns, footers and labels, so amounts look the same throughout both dialogs.
const char kFormat[] = "#,#0.#0";

struct Column {
    const char* field;
    const char* caption;  // nullptr: hidden
    int width = 90;
};

void AddColumns(TcxGrid& grid, std::initializer_list<Column> columns)
{
    for (const auto& [field, caption, width] : columns) {
        GridColumn& column = grid.AddColumn(QLatin1String(field), caption ? QString::fromUtf8(caption) : QString(), width);
        // A column without caption is still added to the grid; it is just not shown.
        column.visible = caption != nullptr;
        // Amounts are not edited in the lists; in the closing dialog they change through
        // KapatSecim.
        column.readOnly = true;
    }
}

void SumFooter(TcxGrid& grid, const char* field)
{
    grid.SetShowFooter(true);
    grid.SetFooterSummary(QLatin1String(field), GridSummaryKind::Sum, QLatin1String(kFormat));
    // Called last, after the footer is switched on and its sum defined, so the new layout includes
    // both. Remaining amounts of 100 and 250.5 give a footer of 350.5.
    grid.LayoutChanged();
}

QString TipText(int tip)
{
    // Any value other than 1 counts as sales, including the default 0.
    return tip == 1 ? QStringLiteral("Alış") : QStringLiteral("Satış");
}

}  // namespace

// The base class is built first, so ClientArea() already exists when it becomes the parent of the
// labels and grids. That parent also deletes them.
TfaturaKapatFrm::TfaturaKapatFrm(QWidget* parent)
    : TminiDialog(parent),
      musLabel(new QLabel(ClientArea())),
      faturaView(new TcxGrid(ClientArea())),
      odemeView(new TcxGrid(ClientArea())),
      faturaQ(MakeNamedQuery(this, "faturaQ")),
      odemeQ(MakeNamedQuery(this, "odemeQ")),
      cxButton1(new QPushButton(QStringLiteral("Seçimi Kapat"), ClientArea()))
{
    setObjectName(QStringLiteral("TfaturaKapatFrm"));
    setWindowTitle(QStringLiteral("Fatura Kapatma"));
    SetHeaderImageIndex(56);
    myPanel->SetRemark(QStringLiteral("Fatura Kapatma Bilgileri"));
    // Closings happen at the click on cxButton1, so this button only ends the dialog and there is
    // nothing for a cancel button to undo.
    okButton->setText(QStringLiteral("Kapat"));
    cancelButton->hide();
    musLabel->setObjectName(QStringLiteral("musLabel"));
    faturaView->setObjectName(QStringLiteral("faturaView"));
    odemeView->setObjectName(QStringLiteral("odemeView"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // The uncaptioned columns are the keys: KARTNO for an invoice, ISLEMTIP together with KARTNO
    // for a payment. Those are the values KapatSecim receives.
    AddColumns(*faturaView, {{"KARTNO", nullptr}, {"BELGENO", "Belge No"}, {"VADE", "Vade"}, {"KALAN", "Kalan"}});
    AddColumns(*odemeView, {{"KARTNO", nullptr}, {"ISLEMTIP", nullptr}, {"TARIH", "Tarih"}, {"ISLEM", "İşlem", 120},
                            {"BELGENO", "Belge No"}, {"KALAN", "Kalan"}});
    SumFooter(*faturaView, "KALAN");
    SumFooter(*odemeView, "KALAN");
    auto* layout = new QGridLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(QStringLiteral("Müşteri"), ClientArea()), 0, 0);
    layout->addWidget(musLabel, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Faturalar"), ClientArea()), 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Ödemeler"), ClientArea()), 1, 2);
    layout->addWidget(faturaView, 2, 0, 1, 2);
    layout->addWidget(odemeView, 2, 2);
    layout->addWidget(cxButton1, 3, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 2);
    layout->setRowStretch(2, 1);
    resize(820, 480);
    QPixmap glyph;
    ZDLoadBitmap(10, glyph);
    cxButton1->setIcon(glyph);
    // Stays disabled until OpenLists has found at least one row on each side.
    cxButton1->setEnabled(false);
    connect(cxButton1, &QPushButton::clicked, this, &TfaturaKapatFrm::cxButton1Click);
}

void TfaturaKapatFrm::FormShow()
{
    TminiDialog::FormShow();
    myPanel->SetHeader(TipText(FTip) + QStringLiteral(" Faturası Kapat"));
    musLabel->setText(FCari.FirmaKodu + QStringLiteral(", ") + FCari.FirmaAdi + QStringLiteral(", ") + FCari.FirmaUnvani);
    // Without a data module the window still opens with its captions, but the lists stay empty and
    // the button disabled.
    if (GetDataMod()) {
        SetConnection(faturaQ);
        SetConnection(odemeQ);
        OpenLists();
    }
}

void TfaturaKapatFrm::OpenLists()
{
    // The separators for SQL text apply only while the two lists are opened; they are restored
    // before the display formats are set.
    SetSQLSeparators();
    OpenSQL(FaturaKapatFaturaSQL(FTip, FCari.KartNo), faturaQ);
    OpenSQL(FaturaKapatOdemeSQL(*Table(), FTip, FCari.KartNo), odemeQ);
    RestoreSeparators();
    // Set after each opening, when the KALAN field of the result can be reached.
    for (TQuery* query : {faturaQ, odemeQ})
        query->FieldByName(QStringLiteral("KALAN")).SetDisplayFormat(QLatin1String(kFormat));
    faturaView->SetDataSet(faturaQ);
    odemeView->SetDataSet(odemeQ);
    // A closing needs a pair: three invoices and no payment leave the button disabled.
    cxButton1->setEnabled(!faturaQ->IsEmpty() && !odemeQ->IsEmpty());
}

void TfaturaKapatFrm::cxButton1Click()
{
    // Checked again because the method is public and can be called without the button; reading the
    // keys below needs a current record in both queries.
    if (!faturaQ->Active() || faturaQ->IsEmpty() || !odemeQ->Active() || odemeQ->IsEmpty())
        return;
    // The right is asked at the click, for the module of this direction, so a user without it can
    // still view the lists.
    if (!HasModulRight(FaturaKapatModul(FTip), RightEdit)) {
        TZdIslemler::YetkiHatasi();
        return;
    }
    // The pair is the current record of each query, and no amount is passed. With 500 open on the
    // invoice and 300 on the payment, 300 is closed and 200 stays open on the invoice.
    KapatSecim(GetDataMod()->conn(), *Table(), FTip, faturaQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(),
               odemeQ->FieldByName(QStringLiteral("ISLEMTIP")).AsInteger(),
               odemeQ->FieldByName(QStringLiteral("KARTNO")).AsInteger());
    // Also decides anew whether the button stays enabled, as the closing may have used up the last
    // row of a list.
    OpenLists();
}

TfaturakapatDetayFrm::TfaturakapatDetayFrm(QWidget* parent)
    : TminiDialog(parent),
      firmaLBL(new QLabel(ClientArea())),
      belgeLBL(new QLabel(ClientArea())),
      tarihLBL(new QLabel(ClientArea())),
      VadeLBL(new QLabel(ClientArea())),
      TutarLBL(new QLabel(ClientArea())),
      odenenLBL(new QLabel(ClientArea())),
      kalanLBL(new QLabel(ClientArea())),
      detayView(new TcxGrid(ClientArea())),
      detayQ(MakeNamedQuery(this, "detayQ"))
{
    setObjectName(QStringLiteral("TfaturakapatDetayFrm"));
    setWindowTitle(QStringLiteral("Kapatma Detayları"));
    SetHeaderImageIndex(225);
    myPanel->SetRemark(QString());
    okButton->setText(QStringLiteral("Kapat"));
    cancelButton->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    auto* form = new QFormLayout;
    const std::pair<const char*, QLabel*> rows[] = {{"Firma", firmaLBL},   {"Belge No", belgeLBL}, {"Tarih", tarihLBL},
                                                    {"Vade", VadeLBL},     {"Tutarı", TutarLBL},   {"Ödenen", odenenLBL},
                                                    {"Kalan", kalanLBL}};
    // Runs parallel to rows: entry i names the label of row i. A new label has to go into both
    // arrays at the same position, and the loop's bound of 7 has to grow with them.
    const char* const names[] = {"firmaLBL", "belgeLBL", "tarihLBL", "VadeLBL", "TutarLBL", "odenenLBL", "kalanLBL"};
    for (int i = 0; i < 7; ++i) {
        rows[i].second->setObjectName(QLatin1String(names[i]));
        form->addRow(QString::fromUtf8(rows[i].first), rows[i].second);
    }
    layout->addLayout(form);
    layout->addWidget(detayView, 1);
    detayView->setObjectName(QStringLiteral("detayView"));
    AddColumns(*detayView,
               {{"BELGETIPI", "İşlem", 130}, {"BELGENO", "Belge No"}, {"BELGETARIHI", "Belge Tarihi"}, {"TUTAR", "Tutarı"}});
    SumFooter(*detayView, "TUTAR");
    resize(560, 460);
    // Set before the first opening, so the TUTAR format is applied whenever the query is opened.
    detayQ->AfterOpen = [this](TDataSet& d) { detayQAfterOpen(d); };
}

TfaturakapatDetayFrm::~TfaturakapatDetayFrm()
{
    // The grid bound to this query still exists here; child widgets are deleted only after this
    // body has run.
    detayQ->Close();
}

void TfaturakapatDetayFrm::FormShow()
{
    TminiDialog::FormShow();
    const QString caption = TipText(FTip) + QStringLiteral(" Faturası Kapatma Detayları");
    setWindowTitle(caption);
    myPanel->SetHeader(caption);
    if (!GetDataMod())
        return;
    // Header and closings are loaded independently: an invoice that is not found leaves the labels
    // empty, and the closing rows are still read.
    LoadInvoiceHeader();
    LoadClosingRows();
}

void TfaturakapatDetayFrm::LoadInvoiceHeader()
{
    // A local query that ends with this method, so detayQ stays free for the closing rows.
    TQuery header(&GetDataMod()->conn());
    header.SetSQLText(KapatmaDetayBaslikSQL(FTip, FBelgeNo));
    header.Open();
    if (header.IsEmpty())
        return;
    // The three helpers read the current record of the local query, so they are usable only while
    // it is open. An invalid date becomes empty text.
    const auto text = [&](const char* name) { return header.FieldByName(QLatin1String(name)).AsString(); };
    const auto amount = [&](const char* name) { return header.FieldByName(QLatin1String(name)).AsFloat(); };
    const auto day = [&](const char* name) {
        return header.FieldByName(QLatin1String(name)).AsDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    };
    firmaLBL->setText(text("FIRMAKODU") + QStringLiteral(", ") + text("FIRMAADI") + QStringLiteral(", ") + text("FIRMAUNVANI"));
    belgeLBL->setText(text("BELGENO"));
    tarihLBL->setText(day("TARIH"));
    VadeLBL->setText(day("VADE"));
    TutarLBL->setText(FormatFloat(QLatin1String(kFormat), amount("TUTARI")));
    odenenLBL->setText(FormatFloat(QLatin1String(kFormat), amount("ODENEN")));
    // The closings are account-currency amounts.
    kalanLBL->setText(FormatFloat(QLatin1String(kFormat), amount("CARIDOVIZTUTARI") - amount("ODENEN")));
}

void TfaturakapatDetayFrm::LoadClosingRows()
{
    // The order matters: the query is closed before its connection and text change, and the
    // parameters exist only once the text is set and need their values before Open.
    detayQ->Close();
    SetConnection(detayQ);
    detayQ->SetSQLText(KapatmaDetaySQL(*Table()));
    detayQ->ParamByName(QStringLiteral("ISLEM")) = FTip;
    // FBelgeNo holds the kartNo given to ShowKapatmaDetay, not the printed document number shown
    // in belgeLBL.
    detayQ->ParamByName(QStringLiteral("BELGENO")) = FBelgeNo;
    detayQ->Open();
    detayView->SetDataSet(detayQ);
}

void TfaturakapatDetayFrm::detayQAfterOpen(TDataSet& dataSet)
{
    dataSet.FieldByName(QStringLiteral("TUTAR")).SetDisplayFormat(QLatin1String(kFormat));
}

void ShowFaturaKapat(int tip, const TSelectCari& cari)
{
    // The pointer deletes the dialog on return, although it has a parent that would otherwise keep
    // it until the main window goes. The account is copied into the dialog.
    auto dialog = std::make_unique<TfaturaKapatFrm>(MainForm());
    dialog->FCari = cari;
    dialog->FTip = tip;
    Presenter().RunDialog(*dialog);
}

void ShowKapatmaDetay(int tip, int kartNo)
{
    auto dialog = std::make_unique<TfaturakapatDetayFrm>(MainForm());
    // Both values have to be set before RunDialog, because FormShow builds the caption and the
    // queries from them.
    dialog->FTip = tip;
    dialog->FBelgeNo = kartNo;
    Presenter().RunDialog(*dialog);
}

}  // namespace zd
