/*
 * Specialises the personnel card dialog for salesmen: it hides the personnel fields that do not
 * apply and puts a page of permissions and terminal settings in front of the other tabs. Most
 * controls on that page are bound to mainQ and carry their values themselves. The price group,
 * printer, permission list and picture are not, so LoadRecord fills them from the record and
 * SaveRecord collects them again. Saving posts mainQ first, then builds one INSERT or UPDATE in
 * which the specially handled columns are added by hand.
 */
#include "exchange/terminal/plasiyeredit.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/pictureedit.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace zd {

namespace {

constexpr int kPlasiyerImage = 137;

}  // namespace

// The position of an item is its bit number in SILME: "Harcama Silebilir" is at position 2 and
// stands for the value 4. Reordering or inserting items would change the meaning of masks already
// stored, so new ones belong at the end.
const QStringList& TplasiyerEditFrm::SilmeItems()
{
    static const QStringList items{
        QStringLiteral("Fatura Silebilir"),        QStringLiteral("Tahsilat Silebilir"),
        QStringLiteral("Harcama Silebilir"),       QStringLiteral("Birim Dönüştür"),
        QStringLiteral("Barkoddan Müşteri Seçimi"), QStringLiteral("Sürekli Kapalı Fatura"),
        QStringLiteral("SatırYazdır"),             QStringLiteral("Mal Fazlası Verebilir"),
        QStringLiteral("Zimmetli Evrakları Gönder")};
    return items;
}

// The choices for MUSTERISIRALAMA, which holds the text and not a position: LoadRecord gives a new
// card the string "Unvani", so that spelling has to stay in step with this list.
const QStringList& TplasiyerEditFrm::MusteriSiralamaItems()
{
    static const QStringList items{
        QStringLiteral("Unvani"),   QStringLiteral("Telefon"),   QStringLiteral("VergiDairesi"), QStringLiteral("VergiNosu"),
        QStringLiteral("Bakiye"),   QStringLiteral("Satis"),     QStringLiteral("Siparis"),      QStringLiteral("Tahsilat"),
        QStringLiteral("FirmaKodu"), QStringLiteral("RiskLimiti "), QStringLiteral("RootSira"),   QStringLiteral("Barkod"),
        QStringLiteral("OzelKod"),  QStringLiteral("WEB"),       QStringLiteral("EMail"),        QStringLiteral("Opsiyon"),
        QStringLiteral("Iskonto")};
    return items;
}

TplasiyerEditFrm::TplasiyerEditFrm(QWidget* parent) : TpersonelEditFrm(parent), kasaQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("TplasiyerEditFrm"));
    setWindowTitle(QStringLiteral("Plasiyer Kart Detayları"));
    myPanel->SetHeader(QStringLiteral("Plasiyer Kart Detayları"));
    myPanel->SetRemark(QStringLiteral("Plasiyer kart detaylarını girin"));
    SetHeaderImageIndex(kPlasiyerImage);
    kasaQ->setObjectName(QStringLiteral("kasaQ"));
    kasaQ->SetSQLText(QStringLiteral("Select ID, KASAADI, ACIKLAMA From TBLKASALAR"));
    // These two are reached by object name, and a name that is not found is skipped.
    for (const char* name : {"goreviEdit", "ssksicilnoEdit"})
        if (auto* edit = findChild<QWidget*>(QLatin1String(name)))
            HideWithLabel(edit);
    for (QWidget* control : QList<QWidget*>{departmanCB, maasTipiCB, maasEdit, aileGecimEdit, kullaniciAdiEdit, passwordEdit})
        HideWithLabel(control);
    BuildYetkilerPage();
}

TplasiyerEditFrm::~TplasiyerEditFrm()
{
    kasaQ->Close();
}

// Relies on the base form placing a caption in the grid cell directly left of its control: for a
// control at row 3, column 1, the widget at row 3, column 0 is hidden too. Outside a grid layout
// only the control itself disappears.
void TplasiyerEditFrm::HideWithLabel(QWidget* control)
{
    control->hide();
    auto* grid = qobject_cast<QGridLayout*>(control->parentWidget() ? control->parentWidget()->layout() : nullptr);
    const int index = grid ? grid->indexOf(control) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    // A control in column 0 has no left neighbour, and a cell may hold a spacer or nested layout,
    // which has no widget to hide.
    if (QLayoutItem* label = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr)
        if (label->widget())
            label->widget()->hide();
}

void TplasiyerEditFrm::BuildYetkilerPage()
{
    yetkilerPage = new QWidget;
    yetkilerPage->setObjectName(QStringLiteral("yetkilerPage"));
    auto* columns = new QHBoxLayout(yetkilerPage);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    QWidget* page = yetkilerPage;

    // Binds a card field to a row of another query: key names the column matched with the field,
    // shown the columns to display, separated by semicolons. kasaQ has only its SQL text at this
    // point; LoadRecord opens it.
    const auto lookup = [&](const char* field, TQuery* list, const char* key, const char* shown) {
        auto* box = Bound<TcxDBLookupComboBox>(page, mainQ, QLatin1String(field));
        box->SetListSource(list, QLatin1String(key), QLatin1String(shown));
        return box;
    };
    left->addRow(QStringLiteral("İade Depo"), lookup("IADEDEPOKARTNO", depoQ, "KARTNO", "KOD;ACIKLAMA"));
    left->addRow(QStringLiteral("Kasa"), lookup("KASAKARTNO", kasaQ, "ID", "KASAADI;ACIKLAMA"));
    left->addRow(QStringLiteral("Fatura No"), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("ILKFATURANO")));
    left->addRow(QStringLiteral("İrsaliye No"), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("ILKIRSALIYENO")));
    auto* siralama = CreateBoundControl<TcxDBComboBox>(page, mainQ, QStringLiteral("musteriSiralamaCB"),
                                                       QStringLiteral("MUSTERISIRALAMA"));
    siralama->addItems(MusteriSiralamaItems());
    siralama->SetFixedList(true);
    left->addRow(QStringLiteral("Müşteri Sıralama"), siralama);
    // Not bound to mainQ. FiatGrubu parses the first character of the caption, so each caption
    // must begin with its one-digit group number.
    fiatCB = new QComboBox(page);
    fiatCB->setObjectName(QStringLiteral("fiatCB"));
    fiatCB->addItems({QStringLiteral("1. Fiat"), QStringLiteral("2. Fiat"), QStringLiteral("3. Fiat"), QStringLiteral("4. Fiat")});
    left->addRow(QStringLiteral("Fiyat Grubu"), fiatCB);
    // Also unbound, but here the index itself is stored in PRINTER: 0 for "Standard COM", 1 for
    // "HIT 6100". The order of the entries is therefore part of the data.
    prnCombo = new QComboBox(page);
    prnCombo->setObjectName(QStringLiteral("prnCombo"));
    prnCombo->addItems({QStringLiteral("Standard COM"), QStringLiteral("HIT 6100")});
    left->addRow(QStringLiteral("Printer"), prnCombo);
    auto* turkce = Bound<TcxDBCheckBox>(page, mainQ, QStringLiteral("TURKCEPRINTER"));
    turkce->setText(QStringLiteral("Türkçe"));
    left->addRow(QString(), turkce);
    left->addRow(QStringLiteral("Port"), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("COMPORT")));
    left->addRow(QStringLiteral("Yazdırma Hızı"), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("BAUDRATE")));
    left->addRow(QStringLiteral("Terminal Dizini"), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("TERMINALDIZINI")));

    for (const auto& [field, caption] : QList<std::pair<const char*, const char*>>{
             {"ISKONTOYAPAR", "İskonto Yapabilir"},
             {"FIATDEGISTIRIR", "Fiyat Değiştirebilir"},
             {"EKSISATISYAPAR", "Eksi Satış Yapabilir"},
             {"OPSIYONDEGISTIRIR", "Opsiyonu Değiştirebilir"},
             {"MUSTERIDOLDUR", "Müşteri Kutusu Doldur"},
             {"STOKDOLDUR", "Stok Kutusu Doldur"},
             {"ROOTAUY", "ROOT'a uyması zorunlu"},
             {"ROOTDISITAHSILAT", "ROOT Dışı Tahsilat yapabilir"},
             {"ROOTDISISIPARIS", "ROOT Dışı Sipariş Alabilir"},
             {"RAFKONTROL", "RAF Kontrol"}}) {
        auto* check = Bound<TcxDBCheckBox>(page, mainQ, QLatin1String(field));
        // The captions are narrow strings with Turkish letters and need UTF-8 decoding; the field
        // names are plain ASCII.
        check->setText(QString::fromUtf8(caption));
        right->addRow(check);
    }
    evrakSilLB = new QListWidget(page);
    evrakSilLB->setObjectName(QStringLiteral("evrakSilLB"));
    // Rows are added in SilmeItems order so that row number and bit number agree. An initial check
    // state is set because Qt draws no checkbox for an item without one.
    for (const QString& item : SilmeItems()) {
        auto* row = new QListWidgetItem(item, evrakSilLB);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    right->addRow(evrakSilLB);
    pages->insertTab(0, yetkilerPage, QStringLiteral("Yetkiler"));
}

// --- loading and saving -------------------------------------------------------------------

void TplasiyerEditFrm::LoadRecord()
{
    if (!GetDataMod() || !Table() || EditType() == edUnknown)
        return;
    // True for a new card only; a copy is not given the defaults below and keeps the values it was
    // loaded with.
    const bool adding = EditType() == edAdd;
    // The trainings and items of the personnel card do not belong to a salesman.
    TbaseEditDialog::LoadRecord();
    // The base load can leave the dialog without a usable record, so the state is tested again
    // before any field is touched.
    if (EditType() == edUnknown || !mainQ->Active())
        return;
    // The defaults go in before the unbound controls are filled, so those controls pick them up as
    // well: FIATGRUBU 1 selects the first price entry.
    if (adding) {
        const QList<std::pair<const char*, QVariant>> defaults{
            {"DELETED", 0},          {"AKTIF", 1},           {"CINSIYET", QStringLiteral("Erkek")},
            {"MEDENIHAL", QStringLiteral("Bekar")},          {"TURKCEPRINTER", 0},
            {"FIATGRUBU", 1},        {"PRINTER", 0},         {"BAUDRATE", 9600},
            {"ILKFATURANO", 1},      {"ILKIRSALIYENO", 1},   {"TERMINALDIZINI", QStringLiteral("ZANDREL")},
            {"MUSTERISIRALAMA", QStringLiteral("Unvani")},   {"COMPORT", QStringLiteral("COM4")},
            {"PERSONELTIP", 1}};
        for (const auto& [field, value] : defaults)
            SetField(QLatin1String(field), value);
    }
    LoadImageField(mainQ->FieldByName(QStringLiteral("RESIM")), *cxImage1);
    cxImage1->SetReadOnly(EditType() == edView);
    mainQ->FieldByName(QStringLiteral("KARTNO")).SetDisplayFormat(QStringLiteral("#,#0"));
    // Groups count from 1 and combo entries from 0. A stored 0 gives index -1, which means no
    // selection, and FiatGrubu reads that back as 1.
    fiatCB->setCurrentIndex(mainQ->FieldByName(QStringLiteral("FIATGRUBU")).AsInteger() - 1);
    prnCombo->setCurrentIndex(mainQ->FieldByName(QStringLiteral("PRINTER")).AsInteger());
    // Spreads the mask over the rows, lowest bit first: SILME 5 is binary 101 and checks rows 0
    // and 2, "Fatura Silebilir" and "Harcama Silebilir".
    const int silme = mainQ->FieldByName(QStringLiteral("SILME")).AsInteger();
    for (int bit = 0; bit < evrakSilLB->count(); ++bit)
        evrakSilLB->item(bit)->setCheckState((silme >> bit) & 1 ? Qt::Checked : Qt::Unchecked);
    // Opened on the first load and left open for later ones; the destructor closes it.
    if (TBaseDataModule* dm = GetDataMod(); dm && !kasaQ->Active())
        OpenQuerySQL(kasaQ, kasaQ->SQLText());
}

// Takes the number from the caption: index 2 is "3. Fiat", so the result is 3. With nothing
// selected the group is 1.
int TplasiyerEditFrm::FiatGrubu() const
{
    return fiatCB->currentIndex() < 0 ? 1 : fiatCB->currentText().left(1).toInt();
}

// The reverse of the loop in LoadRecord: with rows 1 and 3 checked, the mask is 2 + 8 = 10.
int TplasiyerEditFrm::SilmeMask() const
{
    int mask = 0;
    for (int bit = 0; bit < evrakSilLB->count(); ++bit)
        if (evrakSilLB->item(bit)->checkState() == Qt::Checked)
            mask |= 1 << bit;
    return mask;
}

// Does nothing in view mode or without an open record. Adding and copying both insert a new row;
// editing updates the row whose KARTNO is IndexValue.
void TplasiyerEditFrm::SaveRecord()
{
    TBaseDataModule* dm = GetDataMod();
    const bool insert = EditType() == edAdd || EditType() == edCopy;
    if (!dm || !Table() || !mainQ->Active() || (!insert && EditType() != edEdit))
        return;
    // Unlike the other unbound values, the mask is put into mainQ, and so must be set before Post;
    // the statement builder then takes it from there.
    SetField(QStringLiteral("SILME"), SilmeMask());
    mainQ->Post();
    if (UserFieldsShown())
        SaveUserFields(ModulID(), QStringLiteral("KARTNO"), *userFieldGrid, userFieldQ, KartNo());

    TBaseTable& table = *Table();
    table.UseStoredTable(TableName());
    // These columns are switched off in the builder because the code below supplies them itself.
    // An edit writes only four of them, leaving DEPARTMAN, GOREVI and PERSONELTIP as stored.
    for (const char* field : {"RESIM", "DEPARTMAN", "GOREVI", "FIATGRUBU", "PRINTER", "TURKCEPRINTER", "PERSONELTIP"})
        DisableTableField(QLatin1String(field));
    // The extra columns and the extra values are matched by position, so both lists must change
    // together. A new card always gets the fixed department, duty and PERSONELTIP 1, whatever
    // mainQ holds.
    if (insert)
        table.InsertSQL(*mainQ, QStringLiteral("RESIM, DEPARTMAN, GOREVI, FIATGRUBU, PRINTER, TURKCEPRINTER, PERSONELTIP"),
                        QStringLiteral(":RESIM, 'SATIŞ VE PAZARLAMA', 'PLASİYER', :FIATGRUBU, :PRINTER, :TURKCEPRINTER, 1"));
    else
        table.UpdateSQL(*mainQ, QStringLiteral("KARTNO = ") + QString::number(IndexValue().toInt()),
                        QStringLiteral("RESIM = :RESIM, FIATGRUBU = :FIATGRUBU, PRINTER = :PRINTER, TURKCEPRINTER = "
                                       ":TURKCEPRINTER"));
    exQ->SetSQLText(table.Text());
    // Without a picture the parameter is a null that still has the byte array type, so RESIM is
    // emptied and the parameter stays binary.
    exQ->ParamByName(QStringLiteral("RESIM")) = cxImage1->HasPicture() ? QVariant(PictureToBytes(cxImage1))
                                                                      : QVariant(QMetaType(QMetaType::QByteArray));
    exQ->ParamByName(QStringLiteral("FIATGRUBU")) = FiatGrubu();
    // No selection is index -1 and is stored as 0, the first printer.
    exQ->ParamByName(QStringLiteral("PRINTER")) = std::max(prnCombo->currentIndex(), 0);
    exQ->ParamByName(QStringLiteral("TURKCEPRINTER")) = mainQ->FieldByName(QStringLiteral("TURKCEPRINTER")).AsInteger();
    exQ->ExecSQL();
    SaveLog();
}

}  // namespace zd
