/*
 * Builds the widgets of the stock card dialog and wires them to its data. The constructor sets
 * table, key field and module, has BuildCard create the contents and only then attaches the data
 * change handlers. The header fields are bound to mainQ, the edited card, while the unit grid
 * works on BirimQ; kdvDepQ and DovizQ supply lookup lists. User actions end in methods of the
 * dialog such as AddBirim, ViewBirim or LoadPicture, and a new choice of main unit or a layout
 * reset of mainQ leads to UpdateSaveButtons.
 */
#include "masterdata/stock/stokedit.h"

#include "framework/forms/pictureedit.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/sqlbase/cardpages.h"
#include "masterdata/stock/barkodislem.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/gridbuttoncolumn.h"
#include "platform/ui/gridlookupcolumn.h"
#include "platform/ui/verticalgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kStokModul = 2;
// Four decimal places, for the unit grid columns whose field name contains FIYATI.
const QString kPriceFormat = QStringLiteral("#,#0.###0");

// Enter on a unit row views the unit.
class EnterFilter : public QObject {
public:
    // The filter belongs to the given parent and is deleted with it, so the callback may use
    // whatever lives at least as long as that parent.
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}
    // Acts on key presses alone and lets other events pass. Return and keypad Enter are different
    // keys in Qt, so both are tested. Returning true ends the handling, so the watched widget
    // doesn't act on the key as well.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_onEnter();
        return true;
    }

private:
    std::function<void()> m_onEnter;
};

}  // namespace

// The three queries are made in the initializer list because the header and the pages hand them to
// lookups and to the unit grid while they are built; created later, those pointers would be read
// before they had a value.
TstokKartEditDialog::TstokKartEditDialog(QWidget* parent)
    : TcardEditDialog(parent), kdvDepQ(new TQuery(nullptr, this)), DovizQ(new TQuery(nullptr, this)),
      BirimQ(new TQuery(nullptr, this)), grupBilgisiBtn(AddGrupBilgisiButton())
{
    setObjectName(QStringLiteral("stokKartEditDialog"));
    setWindowTitle(QStringLiteral("Stok Detayları"));
    myPanel->SetHeader(QStringLiteral("Stok Kartı Detayları"));
    myPanel->SetRemark(QStringLiteral("Stok kartı detaylarını girin"));
    SetHeaderImageIndex(45);
    SetModulID(kStokModul);
    SetTableName(QStringLiteral("TBLSTOKLAR"));
    SetIndexField(QStringLiteral("KARTNO"));
    SetNewRecordButtonEnable(true);
    SetLoadOldRecord(true);
    kdvDepQ->setObjectName(QStringLiteral("kdvDepQ"));
    DovizQ->setObjectName(QStringLiteral("DovizQ"));
    BirimQ->setObjectName(QStringLiteral("BirimQ"));
    BirimQ->SetKeyFields(QStringLiteral("ID"));
    connect(grupBilgisiBtn, &QPushButton::clicked, this, &TstokKartEditDialog::GrupBilgisiAl);

    BuildCard();

    // Attached after BuildCard, so no data change reaches CardChanged or BirimChanged while the
    // controls are still being created.
    mainQ->OnDataChange = [this](TDataSet&, TField* field) { CardChanged(field); };
    connect(mainQ, &TDataSet::LayoutReset, this, &TstokKartEditDialog::UpdateSaveButtons);
    BirimQ->OnDataChange = [this](TDataSet&, TField* field) { BirimChanged(field); };
    resize(980, 640);
}

void TstokKartEditDialog::BuildHeader(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* stokTipi = CreateBoundControl<TcxDBImageComboBox>(parent, mainQ, QStringLiteral("stokTipiCB"),
                                                            QStringLiteral("STOKTIPI"));
    // The number is what STOKTIPI stores, the caption is its text. The stock card list selects the
    // types 0 to 3 by number, so a type added here stays out of that list until its condition is
    // widened too.
    for (const auto& [caption, value] : QList<std::pair<QString, int>>{{QStringLiteral("Ticari Mal"), 0},
                                                                      {QStringLiteral("Seri Nolu Ticari Mal"), 1},
                                                                      {QStringLiteral("Birim Fiyat"), 2},
                                                                      {QStringLiteral("Malzeme"), 3}})
        stokTipi->AddItem(TcxImageComboBoxItem{caption, value, -1});
    stokKoduEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("STOKKODU"));
    stokKoduEdit->SetUpperCase(true);
    cinsiEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("CINSI"));
    auto* kartNo = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("KARTNO"));
    kartNo->SetDisplayFormat(QStringLiteral("#,#0"));
    // KDVGRUBU keeps the ID of a kdvDepQ row, and the box shows that row's ADI.
    auto* kdvGrubu = Bound<TcxDBLookupComboBox>(parent, mainQ, QStringLiteral("KDVGRUBU"));
    kdvGrubu->SetListSource(kdvDepQ, QStringLiteral("ID"), QStringLiteral("ADI"));
    auto* kdvDahil = Bound<TcxDBCheckBox>(parent, mainQ, QStringLiteral("KDVDAHIL"));
    kdvDahil->setText(QStringLiteral("Dahil"));
    kdvDahil->SetValues(1, 0);
    auto* karOrani = Bound<TcxDBCalcEdit>(parent, mainQ, QStringLiteral("KARORANI"));
    karOrani->SetDisplayFormat(QStringLiteral("#,#0.#0"));
    anaGrupCB = Bound<TcxDBComboBox>(parent, mainQ, QStringLiteral("ETKENMADDE"));
    altGrupCB = Bound<TcxDBComboBox>(parent, mainQ, QStringLiteral("GRUPADI"));
    // Not bound to mainQ: the card stores the supplier as a card number in TEDARIKCI, which would
    // mean little to the user. The box is read only, so the user changes the supplier through its
    // two buttons, one clearing and one selecting.
    tedarikciEdit = new QLineEdit(parent);
    tedarikciEdit->setObjectName(QStringLiteral("tedarikciEdit"));
    tedarikciEdit->setReadOnly(true);
    FPickerButtons << AddEditButtonWithCaption(tedarikciEdit, QStringLiteral("X"), -1, [this] { ClearTedarikci(); })
                   << AddEditButton(tedarikciEdit, -1, [this] { SelectTedarikci(); });
    cbDefault = new QCheckBox(QStringLiteral("Varsayılan"), parent);
    cbDefault->setObjectName(QStringLiteral("cbDefault"));
    // Ticking writes the defaults at once, without waiting for the save; unticking leaves what was
    // written. The toggled signal also comes from setChecked, so code that ticks the box writes
    // the defaults too.
    connect(cbDefault, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            WriteStokDefaults();
    });

    // The order in these two lists is the order on screen, whatever the order the controls were
    // created in above.
    const QList<std::pair<QString, QWidget*>> left = {
        {QStringLiteral("Kart Nosu"), kartNo},
        {QStringLiteral("Stok Tipi"), stokTipi},
        {QStringLiteral("Stok Kodu"), stokKoduEdit},
        {QStringLiteral("Cinsi"), cinsiEdit},
        {QStringLiteral("Modeli"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("MODELI"))},
        {QStringLiteral("Tedarikçi Firma"), tedarikciEdit},
    };
    const QList<std::pair<QString, QWidget*>> right = {
        {QStringLiteral("KDV Departmanı"), kdvGrubu},
        {QStringLiteral("KDV %"), Bound<TcxDBCalcEdit>(parent, mainQ, QStringLiteral("KDV"))},
        {QString(), kdvDahil},
        {QStringLiteral("Kar %"), karOrani},
        {QStringLiteral("Alt Seviye"), Bound<TcxDBCalcEdit>(parent, mainQ, QStringLiteral("ALTSEVIYE"))},
        {QStringLiteral("Üst Seviye"), Bound<TcxDBCalcEdit>(parent, mainQ, QStringLiteral("USTSEVIYE"))},
        {QStringLiteral("Ana Grup"), anaGrupCB},
        {QStringLiteral("Alt Grup"), altGrupCB},
    };
    for (int row = 0; row < left.size(); ++row) {
        grid->addWidget(new QLabel(left[row].first, parent), row, 0);
        grid->addWidget(left[row].second, row, 1);
    }
    // Takes the first free row of the left half: six entries fill rows 0 to 5, so the box lands in
    // row 6 and moves down by itself when an entry is added.
    grid->addWidget(cbDefault, int(left.size()), 1);
    for (int row = 0; row < right.size(); ++row) {
        grid->addWidget(new QLabel(right[row].first, parent), row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
}

void TstokKartEditDialog::BuildPages()
{
    birimPage = new QWidget(pages);
    birimPage->setObjectName(QStringLiteral("birimPage"));
    auto* birimLayout = new QVBoxLayout(birimPage);
    birimGrid = new TcxGrid(birimPage);
    birimGrid->setObjectName(QStringLiteral("birimGrid"));
    birimGrid->SetDataSet(BirimQ);
    birimGrid->SetShowGroupBox(false);
    const QList<std::pair<const char*, const char*>> columns = {
        {"BIRIMADI", "Birim Adı"},   {"CARPAN", "Çarpan"}, {"BARKOD", "Barkod"},        {"SATISFIYATI1", "1. Sat. F."},
        {"SATISFIYATIPB1", "Döviz"}, {"ALISFIYATI1", "1. Alış Fiyatı"}, {"ALISFIYATIPB1", "Döviz"}};
    for (const auto& [field, caption] : columns) {
        GridColumn& column = birimGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 100);
        const QString name = QLatin1String(field);
        // Barcode, first sale price and first purchase price can be typed in the grid. Name,
        // factor and currencies are read only here.
        column.readOnly = name != u"BARKOD" && name != u"SATISFIYATI1" && name != u"ALISFIYATI1";
        // The two name tests overlap: SALE price SATISFIYATI1 matches FIYATI alone, while its
        // currency SATISFIYATIPB1 matches both and also becomes a lookup, which shows the SEMBOL
        // of the DovizQ row whose KARTNO the unit stores.
        if (name.contains(QLatin1String("FIYATI")))
            column.displayFormat = kPriceFormat;
        if (name.contains(QLatin1String("PB")))
            SetGridLookupColumn(column, DovizQ, QStringLiteral("KARTNO"), {QStringLiteral("SEMBOL")});
    }
    barkodMenu = CreateBarkodMenu(this, true, [this](int tag) { OnBarkodMenu(tag); });
    // The column is found by field name, so reordering the list above doesn't move the button to
    // another column. BARKOD has to stay in that list.
    SetGridButtonColumn(birimGrid->View().columns[birimGrid->ColumnIndex(QStringLiteral("BARKOD"))],
                        [this](int) { barkodMenu->popup(QCursor::pos()); }, false);
    connect(birimGrid, &TcxGrid::RecordDoubleClicked, this, [this](int) { ViewBirim(); });
    // Enter does the same as a double click and opens the unit for viewing. The filter sits on the
    // grid's Site and is owned by the grid.
    birimGrid->Site()->installEventFilter(new EnterFilter(birimGrid, [this] { ViewBirim(); }));
    birimLayout->addWidget(birimGrid, 1);
    auto* buttons = new QHBoxLayout;
    ekleBtn = new QPushButton(QStringLiteral("Ekle"), birimPage);
    duzeltBtn = new QPushButton(QStringLiteral("Düzelt"), birimPage);
    silBtn = new QPushButton(QStringLiteral("Sil"), birimPage);
    anaBirimCombo = new QComboBox(birimPage);
    anaBirimCombo->setObjectName(QStringLiteral("anaBirimCombo"));
    anaBirimCombo->setEditable(false);
    // A QPushButton in a dialog is an auto default button unless told otherwise, and Enter could
    // then press one of these three while the user is working in a field.
    for (QPushButton* button : {ekleBtn, duzeltBtn, silBtn}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(ekleBtn, &QPushButton::clicked, this, &TstokKartEditDialog::AddBirim);
    connect(duzeltBtn, &QPushButton::clicked, this, &TstokKartEditDialog::EditBirim);
    connect(silBtn, &QPushButton::clicked, this, &TstokKartEditDialog::DeleteBirim);
    // Setting index 0 emits the signal again from inside this handler. With index -1 and three
    // names, the inner run finds index 0 and calls UpdateSaveButtons, then the outer run calls it
    // once more, so that method must bear repeated calls. The count test stops the handler when
    // the list has just been cleared, and the focus test leaves a box alone that the user is in.
    connect(anaBirimCombo, &QComboBox::currentIndexChanged, this, [this] {
        // An empty box with names in its list takes the first.
        if (anaBirimCombo->currentIndex() < 0 && anaBirimCombo->count() > 0 && !anaBirimCombo->hasFocus())
            anaBirimCombo->setCurrentIndex(0);
        UpdateSaveButtons();
    });
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(QStringLiteral("Ana Birim"), birimPage));
    buttons->addWidget(anaBirimCombo);
    birimLayout->addLayout(buttons);
    pages->addTab(birimPage, QStringLiteral("Birimler"));

    ozelKodCBs = AddCodeComboPage(pages, mainQ);

    PageWith(pages, QStringLiteral("İstihbarat"), Bound<TcxDBMemo>(nullptr, mainQ, QStringLiteral("ISTIHBARAT")));
    resimEdit = AddPicturePage(pages, QStringLiteral("resimEdit"));
    // The double click arrives on a read only picture too, hence the test. The empty name tells
    // LoadPicture that no file has been picked yet.
    connect(resimEdit, &TPictureEdit::DoubleClicked, this, [this] {
        if (!resimEdit->ReadOnly())
            LoadPicture(QString());
    });

    AddWarningsPage(pages, mainQ);
}

}  // namespace zd
