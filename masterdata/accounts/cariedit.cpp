/*
 * Builds the account card window and switches its controls between viewing and editing. The
 * constructor creates the helper queries, has the header and pages built, and then wires the
 * events that depend on those controls. Most inputs are bound to a field of mainQ, so what is
 * typed travels through the dataset; the type combo, main account text, password box and picture
 * are not bound and are filled and read by the loading and saving code. Bank rows are edited in
 * bankaQ, where STATUS records what the save has to do with a row.
 */
#include "masterdata/accounts/cariedit.h"

#include "framework/forms/pictureedit.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kCariModul = 1;
// LoadRecord sets the same pattern on the RISKLIMITI and FASONUCRETI fields, so a change here has
// to be made there too.
const QString kMoneyFormat = QStringLiteral("#,#0.#0");

}  // namespace

// The queries are created in the initializer list because the controls built later take them as
// data and list sources. They get no connection here and stay closed until OpenLists gives them
// their SQL.
TcariKartEditDialog::TcariKartEditDialog(QWidget* parent)
    : TcardEditDialog(parent), dovizQ(new TQuery(nullptr, this)), personelQ(new TQuery(nullptr, this)),
      sevkQ(new TQuery(nullptr, this)), bankaQ(new TQuery(nullptr, this)), grupBilgisiBtn(AddGrupBilgisiButton()),
      cmdGrupBilgisiAl(new QAction(QStringLiteral("&Grup Bilgisi Al"), this))
{
    setObjectName(QStringLiteral("cariKartEditDialog"));
    setWindowTitle(QStringLiteral("Müşteri Blgileri"));
    myPanel->SetHeader(QStringLiteral("Müşteri Bilgileri"));
    myPanel->SetRemark(QStringLiteral("Müşteri Bilgilerinizi Eksiksiz DOldurun"));
    SetHeaderImageIndex(0);
    SetModulID(kCariModul);
    SetTableName(QStringLiteral("TBLCARI"));
    SetIndexField(QStringLiteral("KARTNO"));
    SetNewRecordButtonEnable(true);
    SetLoadOldRecord(true);
    dovizQ->setObjectName(QStringLiteral("dovizQ"));
    personelQ->setObjectName(QStringLiteral("personelQ"));
    sevkQ->setObjectName(QStringLiteral("sevkQ"));
    bankaQ->setObjectName(QStringLiteral("bankaQ"));
    // INDEXID is the work table's own counter. ID cannot serve as the key, since new bank rows all
    // carry -1 there until they are saved.
    bankaQ->SetKeyFields(QStringLiteral("INDEXID"));
    cmdGrupBilgisiAl->setObjectName(QStringLiteral("cmdGrupBilgisiAl"));
    // The button only triggers the action, so the work hangs on the action alone and SetEditMode
    // can disable it in one place.
    connect(grupBilgisiBtn, &QPushButton::clicked, cmdGrupBilgisiAl, &QAction::trigger);
    connect(cmdGrupBilgisiAl, &QAction::triggered, this, &TcariKartEditDialog::GrupBilgisiAl);

    // Has to come before the connections below: firmaTipiCB does not exist until BuildHeader has
    // run.
    BuildCard();

    // The OK button depends on FIRMAKODU being filled, so it is worked out again on data changes
    // and when the dataset's layout is reset.
    mainQ->OnDataChange = [this](TDataSet&, TField*) { UpdateSaveButtons(); };
    connect(mainQ, &TDataSet::LayoutReset, this, &TcariKartEditDialog::UpdateSaveButtons);
    // The type combo is not bound to mainQ, so a new choice raises no data change there and the
    // Fason tab needs its own signal.
    connect(firmaTipiCB, &QComboBox::currentIndexChanged, this, &TcariKartEditDialog::ShowFasonPage);
    // STATUS 1 tells WriteBankRows to insert the row. ID -1 marks that no row of TBLCARIBANKALAR
    // stands behind it yet.
    bankaQ->OnNewRecord = [](TDataSet& q) {
        q.FieldByName(QStringLiteral("ID")).SetValue(-1);
        q.FieldByName(QStringLiteral("STATUS")).SetValue(1);
    };
    // Only an untouched stored row (STATUS 0) becomes 2, "update". A new row edited again keeps 1;
    // turning it into 2 would make the save update ID -1 and lose the row.
    bankaQ->BeforePost = [](TDataSet& q) {
        TField& status = q.FieldByName(QStringLiteral("STATUS"));
        if (q.State() == dsEdit && status.AsInteger() == 0)
            status.SetValue(2);
    };
    resize(1040, 640);
}

// Lays the header out in two label-and-control pairs side by side and keeps pointers to the
// controls that other methods fill, focus or lock.
void TcariKartEditDialog::BuildHeader(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    firmaTipiCB = new TcxImageComboBox(parent);
    firmaTipiCB->setObjectName(QStringLiteral("firmaTipiCB"));
    // The codes have a gap: items 0 to 2 carry their own index, but item 3 carries 6 and item 4
    // carries 7. ComboItemOfType and ShowFasonPage rely on this order, so a new type has to be
    // added in all three places.
    const QList<std::pair<QString, int>> types = {{QStringLiteral("(A) Alıcı"), 0},
                                                  {QStringLiteral("(S) Satıcı"), 1},
                                                  {QStringLiteral("(AS) Alıcı - Satıcı"), 2},
                                                  {QStringLiteral("(FA) Fason Alınan"), 6},
                                                  {QStringLiteral("(FV) Fason Verilen"), 7}};
    for (const auto& [caption, value] : types)
        firmaTipiCB->AddItem(TcxImageComboBoxItem{caption, value, -1});
    firmaKoduEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("FIRMAKODU"));
    firmaKoduEdit->SetUpperCase(true);
    firmaAdiEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("FIRMAADI"));
    firmaUnvaniEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("FIRMAUNVANI"));
    kartNoEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("KARTNO"));
    kartNoEdit->SetDisplayFormat(QStringLiteral("#,#0"));
    cihazNoEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("CIHAZNO"));
    grupAdiCB = Bound<TcxDBComboBox>(parent, mainQ, QStringLiteral("GRUPADI"));
    // ANAHESAP holds only a card number, while this box shows the code and name that belong to it.
    // It is read-only and not bound, so text and number change together through the picker, the
    // clear button and LoadRecord.
    anaHesapEdit = new QLineEdit(parent);
    anaHesapEdit->setObjectName(QStringLiteral("anaHesapEdit"));
    anaHesapEdit->setReadOnly(true);
    // The actions are collected because SetEditMode has to switch them off for viewing; making the
    // text box read-only would not stop a click on its button.
    FPickerButtons << AddEditButtonWithCaption(anaHesapEdit, QStringLiteral("X"), -1, [this] { ClearAnaHesap(); })
                   << AddEditButton(anaHesapEdit, -1, [this] { SelectAnaHesap(); });
    personelCB = Bound<TcxDBLookupComboBox>(parent, mainQ, QStringLiteral("SORUMLUPERSONEL"));
    // The key and display names have to match the columns PersonelListSQL returns, KARTNO and
    // ADSOYAD.
    personelCB->SetListSource(personelQ, QStringLiteral("KARTNO"), QStringLiteral("ADSOYAD"));

    const QList<std::pair<QString, QWidget*>> left = {
        {QStringLiteral("Müşteri Tipi"), firmaTipiCB},
        {QStringLiteral("Müşteri Kodu"), firmaKoduEdit},
        {QStringLiteral("Müşteri Adı"), firmaAdiEdit},
        {QStringLiteral("Müşteri Ünvanı"), firmaUnvaniEdit},
        {QStringLiteral("Yetkili"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("YETKILI"))},
        {QStringLiteral("Vergi Dairesi"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("VERGIDAIRESI"))},
    };
    const QList<std::pair<QString, QWidget*>> right = {
        {QStringLiteral("Müşteri Nosu"), kartNoEdit},
        {QStringLiteral("Grup Adı"), grupAdiCB},
        {QStringLiteral("Ana Hesap"), anaHesapEdit},
        {QStringLiteral("Sorumlu Personel"), personelCB},
        {QStringLiteral("TC Kimlik No"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("TCKIMLIKNO"))},
        {QStringLiteral("Vergi Sicil Nosu"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("VERGINO"))},
        {QStringLiteral("Cihaz No"), cihazNoEdit},
    };
    for (int row = 0; row < left.size(); ++row) {
        grid->addWidget(new QLabel(left[row].first, parent), row, 0);
        grid->addWidget(left[row].second, row, 1);
    }
    // The two lists differ in length, six rows against seven, so they are laid out in separate
    // loops over the same grid rows.
    for (int row = 0; row < right.size(); ++row) {
        grid->addWidget(new QLabel(right[row].first, parent), row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
}

void TcariKartEditDialog::BuildPages()
{
    QFormLayout* phones = FormPage(pages, QStringLiteral("Telefonlar / İnternet"));
    // Takes the phone page by its index, so it has to stay the first page added; with another page
    // in front, these inputs would get the wrong parent. FormShow and PrepareNewRecord also open
    // tab 0.
    QWidget* page = pages->widget(0);
    for (const auto& [caption, field] : QList<std::pair<const char*, const char*>>{{"e-Mail ", "EMAIL"},
                                                                                   {"WEB Adresi", "URL"},
                                                                                   {"1. Telefon", "TELEFON1"},
                                                                                   {"2. Telefon", "TELEFON2"},
                                                                                   {"3. Telefon", "TELEFON3"},
                                                                                   {"Fax", "FAKS"},
                                                                                   {"Kullanıcı Adı", "INTERNETKULLANICIADI"}})
        phones->addRow(QString::fromUtf8(caption), Bound<TcxDBTextEdit>(page, mainQ, QLatin1String(field)));
    // Not bound to mainQ, so the stored hash does not reach the box. SaveRecord takes the typed
    // text through StoredPassword. The limit of 32 applies to the typed characters, not to the
    // hash.
    sifreEdit = new QLineEdit(page);
    sifreEdit->setObjectName(QStringLiteral("sifreEdit"));
    sifreEdit->setEchoMode(QLineEdit::Password);
    sifreEdit->setMaxLength(32);
    sifreEdit->setPlaceholderText(QStringLiteral("Boş bırakılırsa şifre değişmez"));
    phones->addRow(QStringLiteral("Şifre"), sifreEdit);

    QFormLayout* finans = FormPage(pages, QStringLiteral("Finansman"), &page);
    riskLimitiEdit = Bound<TcxDBCalcEdit>(page, mainQ, QStringLiteral("RISKLIMITI"));
    riskLimitiEdit->SetDisplayFormat(kMoneyFormat);
    dovizCB = Bound<TcxDBLookupComboBox>(page, mainQ, QStringLiteral("DOVIZID"));
    // The currency is stored by its KARTNO. OpenLists adds a row with key 0 for the local
    // currency, so the default DOVIZID 0 shows a symbol instead of an empty box.
    dovizCB->SetListSource(dovizQ, QStringLiteral("KARTNO"), QStringLiteral("SEMBOL"));
    referansEdit = Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("REFERANS"));
    kefilEdit = Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("KEFIL"));
    FPickerButtons << AddEditButton(referansEdit, -1, [this] { SelectReferans(false); })
                   << AddEditButton(kefilEdit, -1, [this] { SelectReferans(true); });
    // The choices start at 1, which is why LoadRecord raises an empty or lower price group to 1:
    // otherwise the combo would have no item for it.
    fiyatGrubuCB = Choice(page, mainQ, QStringLiteral("FIYATGRUBU"),
                          {{QStringLiteral("1. Fiyat"), 1}, {QStringLiteral("2. Fiyat"), 2},
                           {QStringLiteral("3. Fiyat"), 3}, {QStringLiteral("4. Fiyat"), 4}});
    auto* vadeFarki = Bound<TcxDBCalcEdit>(page, mainQ, QStringLiteral("VADEFARKI"));
    // The control is a child of the page but sits in no form row. Left visible, it would be drawn
    // over the page's top left corner.
    vadeFarki->setVisible(false);
    auto* indirimYap = Bound<TcxDBCheckBox>(page, mainQ, QStringLiteral("TAHSILATTAINDIRIMYAP"));
    indirimYap->setText(QStringLiteral("Indirim Yap"));
    auto* primDus = Bound<TcxDBCheckBox>(page, mainQ, QStringLiteral("INDIRIMPRIMDENDUS"));
    primDus->setText(QStringLiteral("Prim Düş"));
    finans->addRow(QStringLiteral("Risk Limiti"), riskLimitiEdit);
    finans->addRow(QStringLiteral("Çalışılan Döviz"), dovizCB);
    finans->addRow(QStringLiteral("Satış İskonto"),
                   Pair(page, Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("SATISISKONTO")),
                        QStringLiteral("Alış İskonto"), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("ALISISKONTO"))));
    finans->addRow(QStringLiteral("Referans"), Pair(page, referansEdit, QStringLiteral("Telefon"),
                                                    Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("REFERANSTEL"))));
    finans->addRow(QStringLiteral("Kefil"), Pair(page, kefilEdit, QStringLiteral("Telefon"),
                                                 Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("KEFILTEL"))));
    finans->addRow(QStringLiteral("Opsiyon"), Bound<TcxDBCalcEdit>(page, mainQ, QStringLiteral("OPSIYONGUN")));
    finans->addRow(QStringLiteral("Fiyat Grubu"), fiyatGrubuCB);
    finans->addRow(QStringLiteral("İndirim Oranı"),
                   Pair(page, Bound<TcxDBCalcEdit>(page, mainQ, QStringLiteral("TAHSILATINDIRIMORANI")),
                        QStringLiteral("günde öderse"), Bound<TcxDBCalcEdit>(page, mainQ, QStringLiteral("INDIRIMGUN"))));
    finans->addRow(QString(), Pair(page, indirimYap, QString(), primDus));
    finans->addRow(QStringLiteral("Firma No"),
                   Pair(page, Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("MUSTERINO")),
                        QStringLiteral("Firma Seri No"), Bound<TcxDBCalcEdit>(page, mainQ, QStringLiteral("MUSTERISERINO"))));
    finans->addRow(QStringLiteral("Kur Uygulama"),
                   Choice(page, mainQ, QStringLiteral("KURUYGULAMATIPI"),
                          {{QStringLiteral("Merkez Bankası Alış Kuru"), 0},
                           {QStringLiteral("Merkez Bankası Satış Kuru"), 1}}));

    bankaGrid = new TcxGrid;
    bankaGrid->setObjectName(QStringLiteral("bankaGrid"));
    bankaGrid->SetDataSet(bankaQ);
    // The limit of 50 characters matches the width CreateBankTable gives these columns in the work
    // table, so the two have to change together.
    for (const auto& [field, caption] : QList<std::pair<const char*, const char*>>{{"BANKAADI", "Banka Adı"},
                                                                                  {"SUBE", "Şube"},
                                                                                  {"SUBEKODU", "Şube Kodu"},
                                                                                  {"HESAPNO", "Hesap No"},
                                                                                  {"IBANNO", "IBAN No"},
                                                                                  {"SWIFTKOD", "Swift Kod"}})
        bankaGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 110).maxLength = 50;
    bankaGrid->SetAppendable(true);
    bankaGrid->SetShowGroupBox(false);
    PageWith(pages, QStringLiteral("Bankalar"), bankaGrid);
    auto* bankaSil = new QAction(QStringLiteral("Banka Sil"), bankaGrid);
    bankaSil->setObjectName(QStringLiteral("cmdBankaSil"));
    bankaSil->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Ctrl+Delete works only while the grid or one of its children has the focus, so it does not
    // remove a bank row while the user types on another page. For this context to apply, the
    // action has to be added to the grid itself.
    bankaSil->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    bankaGrid->addAction(bankaSil);
    connect(bankaSil, &QAction::triggered, this, &TcariKartEditDialog::DeleteBankRow);

    // The page is kept in a member because ShowFasonPage finds the tab through it and hides it for
    // account types without contract work.
    QFormLayout* fason = FormPage(pages, QStringLiteral("Fason Bilgileri"), &fasonPage);
    auto* fasonDoviz = Bound<TcxDBLookupComboBox>(fasonPage, mainQ, QStringLiteral("FASONPARABIRIMI"));
    fasonDoviz->SetListSource(dovizQ, QStringLiteral("KARTNO"), QStringLiteral("SEMBOL"));
    fasonUcretiEdit = Bound<TcxDBCalcEdit>(fasonPage, mainQ, QStringLiteral("FASONUCRETI"));
    fasonUcretiEdit->SetDisplayFormat(kMoneyFormat);
    fason->addRow(QStringLiteral("Para Birimi"), fasonDoviz);
    fason->addRow(QStringLiteral("Fason Ücreti"), fasonUcretiEdit);
    fason->addRow(QStringLiteral("Ödeme Şekli"), Choice(fasonPage, mainQ, QStringLiteral("UCRETTIPI"),
                                                        {{QStringLiteral("Net Miktar Üzerinden"), 0},
                                                         {QStringLiteral("Brüt Miktar Üzerinden"), 1}}));

    QFormLayout* adres = FormPage(pages, QStringLiteral("Adres"), &page);
    adres->addRow(QStringLiteral("Adres"), Bound<TcxDBMemo>(page, mainQ, QStringLiteral("ADRES")));
    for (const auto& [caption, field] : QList<std::pair<const char*, const char*>>{
             {"İlçe", "ILCE"}, {"Şehir", "SEHIR"}, {"Ülke", "ULKE"}, {"Posta Kodu", "POSTAKODU"}})
        adres->addRow(QString::fromUtf8(caption), Bound<TcxDBTextEdit>(page, mainQ, QLatin1String(field)));

    QFormLayout* sevk = FormPage(pages, QStringLiteral("Sevk Adresi"), &page);
    faturadakiGibiCB = new QCheckBox(QStringLiteral("Faturadaki Gibi"), page);
    faturadakiGibiCB->setObjectName(QStringLiteral("faturadakiGibiCB"));
    // The box is not stored with the card. It copies the address at the moment it is toggled, so
    // later edits of the invoice address do not reach the delivery fields.
    connect(faturadakiGibiCB, &QCheckBox::toggled, this, &TcariKartEditDialog::CopyInvoiceAddress);
    sevk->addRow(QString(), faturadakiGibiCB);
    sevk->addRow(QStringLiteral("Adres"), Bound<TcxDBMemo>(page, mainQ, QStringLiteral("SEVKADRES")));
    for (const auto& [caption, field] : QList<std::pair<const char*, const char*>>{
             {"Posta Kodu", "SEVKPOSTAKODU"}, {"Şehir", "SEVKSEHIR"}, {"İlçe", "SEVKILCE"}, {"Ülke", "SEVKULKE"}})
        sevk->addRow(QString::fromUtf8(caption), Bound<TcxDBTextEdit>(page, mainQ, QLatin1String(field)));
    auto* gonderi = Bound<TcxDBLookupComboBox>(page, mainQ, QStringLiteral("GONDERISEKLI"));
    // The list contains ID 0, 'GENEL', added by OpenLists, beside the stored delivery methods.
    gonderi->SetListSource(sevkQ, QStringLiteral("ID"), QStringLiteral("KOD"));
    sevk->addRow(QStringLiteral("Gönderi Şekli"), gonderi);

    // FillDropDowns fills entries 0 to 4 of this list with the values of KOD1 to KOD5, so it needs
    // five combos in that order.
    ozelKodCBs = AddCodeComboPage(pages, mainQ);

    PageWith(pages, QStringLiteral("İstihbarat"), Bound<TcxDBMemo>(nullptr, mainQ, QStringLiteral("ISTIHBARAT")));
    resimEdit = AddPicturePage(pages, QStringLiteral("resimEdit"));
    // The double click arrives in view mode too, so the read-only state is tested here before a
    // picture can be replaced.
    connect(resimEdit, &TPictureEdit::DoubleClicked, this, [this] {
        if (!resimEdit->ReadOnly())
            LoadPicture(QString());
    });

    AddWarningsPage(pages, mainQ);
}

// The base class goes first. The picker actions and the group command are then switched here, and
// the group button is hidden together with its action, since the button merely forwards its click.
void TcariKartEditDialog::SetEditMode(bool editable)
{
    TbaseEditDialog::SetEditMode(editable);
    for (QAction* button : std::as_const(FPickerButtons))
        button->setEnabled(editable);
    cmdGrupBilgisiAl->setEnabled(editable);
    cmdGrupBilgisiAl->setVisible(editable);
    grupBilgisiBtn->setVisible(editable);
}

// Decides for one control at a time how it is locked. Controls named here need their own way
// because they are not bound or have a fixed state; the rest goes to the base class.
void TcariKartEditDialog::SetComponentEditMode(QObject* component, bool editable)
{
    // Card number and device number stay read-only even while the card is edited. KARTNO is the
    // key that bank rows and the update's condition refer to.
    if (component == kartNoEdit || component == cihazNoEdit) {
        SetDataControlReadOnly(component, true);
    } else if (component == firmaTipiCB) {
        firmaTipiCB->setEnabled(editable);
    } else if (component == sifreEdit) {
        sifreEdit->setReadOnly(!editable);
    } else if (component == resimEdit) {
        resimEdit->SetReadOnly(!editable);
    } else if (component == bankaGrid) {
        // Both flags follow the mode: without the second, a viewed card would still offer a row
        // for a new bank. DeleteBankRow tests Editable as well, because its shortcut does not
        // depend on the cell editors.
        bankaGrid->SetEditable(editable);
        bankaGrid->SetAppendable(editable);
    } else if (component == faturadakiGibiCB) {
        faturadakiGibiCB->setEnabled(editable);
    } else {
        TbaseEditDialog::SetComponentEditMode(component, editable);
    }
}

}  // namespace zd
