/*
 * Shows the account statement of one card in a modal dialog and lets the user open or cancel the
 * document behind a movement. ShowCariKartEkstre sets the card number and firm name, then runs the
 * dialog. FormShow binds ekstreQ to the main window's connection, and WMRestorePosition then calls
 * OpenStatement to fill the grid. Both document commands take their keys from the current row of
 * ekstreQ and call OpenStatement again when the operation returns true. The grid, the commands and
 * the report and template menus all share that one query.
 */
#include "masterdata/accounts/cariekstre.h"

#include "framework/core/islemler.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/sqlbase/hareketmenus.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kEkstreImage = 378;

}  // namespace

TcariKartEkstreFrm::TcariKartEkstreFrm(QWidget* parent)
    : TminiDialog(parent), ekstreQ(new TQuery(nullptr, this)), ekstreGrid(new TcxGrid(ClientArea())),
      cmdBelgeDetaylari(new QAction(QStringLiteral("Belge Detayları"), this)),
      cmdBelgeIptal(new QAction(QStringLiteral("Belge İptal"), this)),
      raporlarBtn(new QPushButton(QStringLiteral("Raporlar"), ClientArea())),
      sablonlarBtn(new QPushButton(QStringLiteral("Şablonlar"), ClientArea())),
      hareketlerMenu(new QMenu(QStringLiteral("Hareketler"), this))
{
    setObjectName(QStringLiteral("cariKartEkstreFrm"));
    setWindowTitle(QStringLiteral("Hesap Ekstresi"));
    myPanel->SetHeader(QStringLiteral("Cari Kart Hesap Ekstresi"));
    SetHeaderImageIndex(kEkstreImage);
    SetIniCaption(QStringLiteral("CARIKARTEKSTRE"));
    // The report and template menus of the base dialog are switched on and pointed at ekstreQ, so
    // they work from the same query as the grid. Their buttons further down take the base's
    // printMenu and templateMenu.
    FUseRaporMenu = true;
    FUseTemplateMenu = true;
    FRaporMenuQ = ekstreQ;
    FTemplateMenuQ = ekstreQ;
    okButton->setText(QStringLiteral("Kapat"));
    cmdOK->setText(QStringLiteral("Kapat"));
    ekstreQ->setObjectName(QStringLiteral("ekstreQ"));
    ekstreGrid->setObjectName(QStringLiteral("ekstreGrid"));
    ekstreGrid->SetDataSet(ekstreQ);
    // The field names must match the columns the statement query delivers. ISLEMTIPI, KARTNO and
    // CARIID are not shown here, yet the document commands read them from the current row, so the
    // query must supply them too.
    const QList<std::tuple<const char*, const char*, int>> columns = {
        {"TARIH", "Tarih", 110},         {"BELGENO", "Belge No", 90},       {"ISLEM", "İşlem", 120},
        {"ACIKLAMA", "Açıklama", 180},  {"CARIBORC", "Cari Borç", 90},     {"CARIALACAK", "Cari Alacak", 90},
        {"CARIDURUM", "Durum", 110}};
    // The captions hold Turkish letters in narrow literals and therefore need fromUtf8; the field
    // names are plain ASCII, for which QLatin1String is enough.
    for (const auto& [field, caption, width] : columns)
        ekstreGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    // The columns are looked up by field name, so this has to follow the AddColumn loop, while
    // reordering the table above does no harm here.
    for (const char* money : {"CARIBORC", "CARIALACAK"}) {
        GridColumn& column = ekstreGrid->View().columns[ekstreGrid->ColumnIndex(QLatin1String(money))];
        column.displayFormat = QStringLiteral("#,#0.#0");
        column.alignment = Qt::AlignRight;
    }
    ekstreGrid->View().columns[ekstreGrid->ColumnIndex(QStringLiteral("CARIDURUM"))].alignment = Qt::AlignRight;
    ekstreGrid->LayoutChanged();
    // Qt has separate codes for the main Return key and the keypad Enter, so each gets its own
    // shortcut. WidgetShortcut limits them to when the grid's Site() has the focus, leaving Enter
    // free for the rest of the dialog.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), ekstreGrid->Site(), nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, &TcariKartEkstreFrm::BelgeDetaylari);
    }
    connect(ekstreGrid, &TcxGrid::RecordDoubleClicked, this, &TcariKartEkstreFrm::BelgeDetaylari);
    cmdBelgeDetaylari->setObjectName(QStringLiteral("cmdBelgeDetaylari"));
    cmdBelgeIptal->setObjectName(QStringLiteral("cmdBelgeIptal"));
    connect(cmdBelgeDetaylari, &QAction::triggered, this, &TcariKartEkstreFrm::BelgeDetaylari);
    connect(cmdBelgeIptal, &QAction::triggered, this, &TcariKartEkstreFrm::BelgeIptal);
    raporlarBtn->setObjectName(QStringLiteral("raporlarBtn"));
    sablonlarBtn->setObjectName(QStringLiteral("sablonlarBtn"));
    raporlarBtn->setMenu(printMenu);
    sablonlarBtn->setMenu(templateMenu);

    auto* commands = new QHBoxLayout;
    for (QAction* action : {cmdBelgeDetaylari, cmdBelgeIptal}) {
        auto* button = new QPushButton(action->text(), ClientArea());
        // Qt makes push buttons in a QDialog auto-default, which would let Enter click one of
        // them.
        button->setAutoDefault(false);
        // The click goes through the action, so the button and the action end in the same slot,
        // and disabling the action also stops the button's click from having an effect.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        commands->addWidget(button);
    }
    auto* hareketler = new QPushButton(hareketlerMenu->title(), ClientArea());
    hareketler->setObjectName(QStringLiteral("hareketlerButton"));
    hareketler->setMenu(hareketlerMenu);
    commands->addWidget(hareketler);
    commands->addStretch();
    commands->addWidget(raporlarBtn);
    commands->addWidget(sablonlarBtn);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addLayout(commands);
    layout->addWidget(ekstreGrid, 1);
    resize(820, 560);
}

void TcariKartEkstreFrm::FormShow()
{
    // The firm name arrives through SetFirmaAdi after construction, so the remark can't be built
    // in the constructor.
    myPanel->SetRemark(FFirmaAdi + QStringLiteral(" - Hesap Ekstresi"));
    // A connection that is already set is kept. Without a main window or data module the query
    // stays unconnected, and OpenStatement then returns without reading anything.
    if (MainForm() && MainForm()->DataMod() && !ekstreQ->GetConnection())
        ekstreQ->SetConnection(&MainForm()->DataMod()->conn());
    TminiDialog::FormShow();
    // The test for an empty menu keeps a second showing of the form from adding the three groups
    // again.
    if (hareketlerMenu->isEmpty())
        AddCommandGroupMenus(*hareketlerMenu, {{QStringLiteral("Faturalar"), QStringLiteral("Faturalar")},
                                               {QStringLiteral("Cari Hareketler"), QStringLiteral("Cari Hareketler")},
                                               {QStringLiteral("Banka İşlemleri"), QStringLiteral("Banka Kartları")}});
}

void TcariKartEkstreFrm::WMRestorePosition(int)
{
    // The tag is ignored and the base version is not called. FormShow must have set the connection
    // by this time, or the statement stays empty.
    OpenStatement();
}

void TcariKartEkstreFrm::OpenStatement()
{
    if (!ekstreQ->GetConnection())
        return;
    // The guard lives until the method ends, so it covers both the reading of the rows and the
    // calculation over them.
    const ControlsGuard guard(*ekstreQ);
    TSQLBase sqlBase;
    // The filter is built from an int, so it holds digits and no quoting is needed: card 42 gives
    // "CARIID = 42". CalcCariHesapDetay works on the query prepared here, so it must come second.
    sqlBase.CreateCariHesapQuery(*ekstreQ, QStringLiteral("CARIID = ") + QString::number(FKartNo));
    sqlBase.CalcCariHesapDetay(*ekstreQ);
}

// Reads the current row. A field the query lacks gives 0 instead of an error, so a caller can't
// tell it from a stored 0.
int TcariKartEkstreFrm::Value(const QString& field) const
{
    const TField* value = ekstreQ->FindField(field);
    return value ? value->AsInteger() : 0;
}

// Reached by double click, by Return or Enter in the grid, and by the action. It does nothing
// without a main window, an open query or a row. When IslemDuzelt returns false, the rows are left
// as they are and no reload takes place.
void TcariKartEkstreFrm::BelgeDetaylari()
{
    TCommonMainForm* main = MainForm();
    if (!main || !ekstreQ->Active() || ekstreQ->IsEmpty())
        return;
    if (main->Islemler().IslemDuzelt(Value(QStringLiteral("ISLEMTIPI")), Value(QStringLiteral("KARTNO")),
                                     Value(QStringLiteral("CARIID"))))
        OpenStatement();
}

// Has the same preconditions as BelgeDetaylari, but the operation is identified by ISLEMTIPI and
// KARTNO alone, without the account. No question is asked at this level before IslemSil is called.
void TcariKartEkstreFrm::BelgeIptal()
{
    TCommonMainForm* main = MainForm();
    if (!main || !ekstreQ->Active() || ekstreQ->IsEmpty())
        return;
    if (main->Islemler().IslemSil(Value(QStringLiteral("ISLEMTIPI")), Value(QStringLiteral("KARTNO"))))
        OpenStatement();
}

void ShowCariKartEkstre(int kartNo, const QString& firmaAdi)
{
    // The form lives on the stack and is gone when this returns. Both setters must run before
    // RunDialog, because FormShow reads the firm name and OpenStatement the card number.
    TcariKartEkstreFrm form(MainForm());
    form.SetKartNo(kartNo);
    form.SetFirmaAdi(firmaAdi);
    Presenter().RunDialog(form);
}

}  // namespace zd
