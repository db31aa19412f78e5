/*
 * Shows the companies above their periods in two editable grids and starts the windows that work
 * on the selected period. The grids are bound to the queries in FLists, which stay closed until
 * FormShow opens them on the data module's connection. FLists reports period changes through a
 * callback that sets the buttons anew. The two database buttons open the builder directly, while
 * the count and opening-balance windows go through RunPeriodTool, which has the connection moved
 * into the period's database and back.
 */
#include "admin/companies/firmalar.h"

#include "admin/companies/firmadbopener.h"
#include "admin/shell/datamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "platform/ui/cxgrid.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace zd {

namespace {

const QString kSayimClass = QStringLiteral("TsayimFisiDlg");
const QString kHaliSayimClass = QStringLiteral("ThaliSayimFisiFrm");

// The opening-balance editors by the tag of their "Devirler" item.
const QStringList& DevirClasses()
{
    // The order has to match the captions put into devirMenu, because an item's tag is the index
    // into this list.
    static const QStringList classes{QStringLiteral("TcariDevirTutar"), QStringLiteral("TstokDevirFrm"),
                                     QStringLiteral("TbankaDevirFrm"), QStringLiteral("TkasaDevirFrm")};
    return classes;
}

QPushButton* NewButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TfirmalarFrm::TfirmalarFrm(QWidget* parent)
    : TminiForm(parent),
      firmaGrid(new TcxGrid),
      donemGrid(new TcxGrid),
      splitter(new QSplitter(Qt::Vertical, this)),
      cxButton1(NewButton("cxButton1", "Database Oluştur", this)),
      cxButton2(NewButton("cxButton2", "Database Güncelle", this)),
      cxButton5(NewButton("cxButton5", "Sayım Fişi", this)),
      cxButton6(NewButton("cxButton6", "Halı Sayım Fişi", this)),
      cxButton7(NewButton("cxButton7", "Devirler", this)),
      cxButton3(NewButton("cxButton3", "Kapat", this)),
      devirMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("firmalarFrm"));
    setWindowTitle(QStringLiteral("Firmalar"));
    SetSizeable(false);
    resize(640, 480);

    firmaGrid->setObjectName(QStringLiteral("firmaGrid"));
    firmaGrid->AddColumn(QStringLiteral("FIRMAKODU"), QStringLiteral("Firma Kodu"), 120);
    firmaGrid->AddColumn(QStringLiteral("FIRMAADI"), QStringLiteral("Firma Adı"), 360);
    firmaGrid->SetDataSet(&FLists.firmaQ);
    donemGrid->setObjectName(QStringLiteral("donemGrid"));
    donemGrid->AddColumn(QStringLiteral("DONEMADI"), QStringLiteral("Dönem Adı"), 160);
    donemGrid->AddColumn(QStringLiteral("DATABASEADI"), QStringLiteral("Veri Tabanı"), 200);
    donemGrid->SetDataSet(&FLists.donemQ);
    for (TcxGrid* grid : {firmaGrid, donemGrid}) {
        grid->SetEditable(true);
        grid->SetShowGroupBox(false);
        grid->SetColumnAutoWidth(true);
        // The filter sits on the grid's Site widget, and eventFilter compares against that same
        // widget to tell the two grids apart.
        grid->Site()->installEventFilter(this);
    }

    devirMenu->setObjectName(QStringLiteral("devirMenu"));
    const char* devirler[] = {"Cari Devir", "Stok Devir", "Banka Devir", "Kasa Devir"};
    // The loop index becomes the item's data. "Kasa Devir" gets 3, for example, and OnDevir turns
    // 3 into "TkasaDevirFrm".
    for (int tag = 0; tag < 4; ++tag)
        devirMenu->addAction(QString::fromUtf8(devirler[tag]))->setData(tag);
    // With a menu set, a click on the button opens the menu, so the button needs no clicked
    // handler; the chosen item arrives through triggered.
    cxButton7->setMenu(devirMenu);
    connect(devirMenu, &QMenu::triggered, this, &TfirmalarFrm::OnDevir);

    auto* lower = new QWidget;
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(donemGrid, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cxButton1, cxButton2, cxButton5, cxButton6, cxButton7})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cxButton3);
    lowerLayout->addLayout(buttons);
    splitter->addWidget(firmaGrid);
    splitter->addWidget(lower);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // The name is read at the click and not at construction, so the builder gets the period
    // selected at that moment, or an empty name when there is none.
    connect(cxButton1, &QPushButton::clicked, this, [this] { OpenFirmaDB(stKur, FLists.DatabaseAdi()); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { OpenFirmaDB(stGuncelle, FLists.DatabaseAdi()); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { RunPeriodTool(kSayimClass); });
    connect(cxButton6, &QPushButton::clicked, this, [this] { RunPeriodTool(kHaliSayimClass); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    FLists.onDonemChanged = [this] { UpdateButtons(); };
    // The lists are still closed here, so this first call disables every button except "Kapat",
    // which it does not touch.
    UpdateButtons();
}

TfirmalarFrm::~TfirmalarFrm()
{
    FLists.firmaQ.Close();
}

void TfirmalarFrm::FormShow()
{
    TminiForm::FormShow();
    // Without a data module the lists stay closed, and the buttons keep the disabled state set by
    // the constructor.
    if (TBaseDataModule* dataMod = GetDataMod())
        FLists.Open(dataMod->conn());
}

void TfirmalarFrm::UpdateButtons()
{
    const bool firma = FLists.HasFirma();
    const bool donem = FLists.HasDonem();
    cxButton1->setEnabled(firma && IsFormClassRegistered(kFirmaDBClass));
    cxButton2->setEnabled(firma && IsFormClassRegistered(kFirmaDBClass));
    cxButton5->setEnabled(firma && IsFormClassRegistered(kSayimClass));
    // Without a period these would move the connection into a database without a name.
    cxButton6->setEnabled(donem && IsFormClassRegistered(kHaliSayimClass));
    // One registered editor is enough to enable the menu button; the items without a registered
    // class stay disabled inside the menu.
    bool anyDevir = false;
    for (QAction* item : devirMenu->actions()) {
        item->setEnabled(IsFormClassRegistered(DevirClasses().value(item->data().toInt())));
        anyDevir = anyDevir || item->isEnabled();
    }
    cxButton7->setEnabled(donem && anyDevir);
}

void TfirmalarFrm::OnDevir(QAction* item)
{
    RunPeriodTool(DevirClasses().value(item->data().toInt()));
}

void TfirmalarFrm::RunPeriodTool(const QString& formClass)
{
    TDataMod* dataMod = AdminDataMod();
    if (!dataMod)
        return;
    try {
        FLists.RunInPeriod(*dataMod, [&] {
            // The window is created and destroyed inside the callback, so its constructor and
            // destructor also run while the connection is in the period's database. Creating it
            // earlier would let queries opened during construction read the main database.
            const std::unique_ptr<QWidget> tool(CreateFormOfClass(formClass, MainForm()));
            if (auto* dialog = qobject_cast<QDialog*>(tool.get()))
                Presenter().RunDialog(*dialog);
        });
    } catch (const std::exception& error) {
        // Errors raised before the tool starts end here too, such as a refused database name, and
        // so do errors from reopening the lists.
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    }
}

bool TfirmalarFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Insert adds a row to the grid's table; a new period needs a company.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // The cast gives both branches the common type TDataSet&. Any watched widget other than
        // the period grid's Site means the company query.
        TDataSet& dataSet = watched == donemGrid->Site() ? static_cast<TDataSet&>(FLists.donemQ) : FLists.firmaQ;
        if (dataSet.Active()) {
            try {
                // Append can first post the row being left, and CheckDonem may refuse that post by
                // throwing. A new period without a company is refused by BeforeInsert instead,
                // with no box.
                dataSet.Append();
            } catch (const std::exception&) {
                // The row being left was refused; its box has been shown.
            }
        }
        // The key is consumed even when the query is closed, so the grid does not handle Insert
        // itself.
        return true;
    }
    return TminiForm::eventFilter(watched, event);
}

}  // namespace zd
