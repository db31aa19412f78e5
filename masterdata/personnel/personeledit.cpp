/*
 * Builds the window of the employee card. The constructor names the table and its key, prepares
 * three queries and then calls BuildCard; BuildHeader and BuildPages make the controls. Nearly all
 * of these are bound to a column of mainQ, so values pass between record and screen without code
 * here; the password box and the picture are exceptions that LoadRecord and SaveRecord handle. The
 * queries start without a connection or rows: FormShow opens the warehouse list, LoadRecord the
 * two grids. SetEditMode switches the controls between reading and editing.
 */
#include "masterdata/personnel/personeledit.h"

#include "framework/forms/pictureedit.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace zd {

namespace {

constexpr int kPersonelModul = 4;
// LoadRecord gives the MAAS and AILEGECIMINDIRIMI fields the same pattern as a literal of its own,
// so a change here needs the same change there.
const QString kMoneyFormat = QStringLiteral("#,#0.#0");

using Captioned = QList<std::pair<const char*, const char*>>;

// Captions are read as UTF-8 because they hold Turkish letters; the column names are plain ASCII.
// A pair is caption first, column second, the reverse of what ChildGrid takes, and the compiler
// does not notice a swap.
void AddTextRows(QFormLayout* form, QWidget* page, TDataSet* q, const Captioned& rows)
{
    for (const auto& [caption, field] : rows)
        form->addRow(QString::fromUtf8(caption), Bound<TcxDBTextEdit>(page, q, QLatin1String(field)));
}

TcxDBDateEdit* DateEdit(QWidget* page, TDataSet* q, const char* field)
{
    auto* edit = Bound<TcxDBDateEdit>(page, q, QLatin1String(field));
    edit->setCalendarPopup(true);
    return edit;
}

// The object name is built from the column, so MEDENIHAL gives medenihalCB. A second box on the
// same column gets the same name and has to be renamed by the caller.
TcxDBComboBox* Items(QWidget* page, TDataSet* q, const char* field, const QStringList& items)
{
    auto* box = CreateBoundControl<TcxDBComboBox>(page, q, QString::fromLatin1(field).toLower() + QStringLiteral("CB"),
                                                  QLatin1String(field));
    box->addItems(items);
    return box;
}

// Two columns of rows on the page: it has more rows than the tab is high.
std::pair<QFormLayout*, QFormLayout*> TwoColumns(QFormLayout* page)
{
    auto* columns = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    page->addRow(columns);
    return {left, right};
}

// Pairs are column first, caption second. The grid has no parent yet; the caller hands it to
// PageWith. It has no rows to show until LoadRecord opens the query.
TcxGrid* ChildGrid(const char* name, TQuery* q, const Captioned& columns)
{
    auto* grid = new TcxGrid;
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSet(q);
    for (const auto& [field, caption] : columns)
        grid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 120);
    grid->SetShowGroupBox(false);
    return grid;
}

}  // namespace

TpersonelEditFrm::TpersonelEditFrm(QWidget* parent)
    : TcardEditDialog(parent), depoQ(new TQuery(nullptr, this)), egitimQ(new TQuery(nullptr, this)),
      zimmetQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("TpersonelEditFrm"));
    setWindowTitle(QStringLiteral("Personel Kartı"));
    myPanel->SetHeader(QStringLiteral("Personel Kartı"));
    myPanel->SetRemark(QStringLiteral("Personel Bilgilerini Eksiksiz Doldurun"));
    SetLoadOldRecord(true);
    SetHeaderImageIndex(66);
    SetTableName(QStringLiteral("TBLPERSONEL"));
    SetModulID(kPersonelModul);
    SetIndexField(QStringLiteral("KARTNO"));
    depoQ->setObjectName(QStringLiteral("depoQ"));
    // Only the text is set; FormShow reads it back with SQLText() and opens it. KARTNO is what the
    // card stores in DEPO, KOD and ACIKLAMA are what the list displays.
    depoQ->SetSQLText(QStringLiteral("Select KARTNO, KOD, ACIKLAMA FROM TBLDEPOLAR"));
    egitimQ->setObjectName(QStringLiteral("egitimQ"));
    egitimQ->SetKeyFields(QStringLiteral("ID"));
    zimmetQ->setObjectName(QStringLiteral("zimmetQ"));
    zimmetQ->SetKeyFields(QStringLiteral("ID"));

    // Must follow the creation of the queries, since controls are attached to them. Virtual calls
    // made while this constructor runs end in this class, so a derived card's own BuildHeader or
    // BuildPages would not be reached from here.
    BuildCard();
    resize(960, 700);
}

// The queries are children of the dialog and would be deleted only in the QObject destructor.
// Closing them here ends their use while the base dialog is still whole.
TpersonelEditFrm::~TpersonelEditFrm()
{
    depoQ->Close();
    egitimQ->Close();
    zimmetQ->Close();
}

void TpersonelEditFrm::BuildHeader(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    adEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("AD"));
    soyadEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("SOYAD"));
    departmanCB = Bound<TcxDBComboBox>(parent, mainQ, QStringLiteral("DEPARTMAN"));
    kartNoEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("KARTNO"));
    kartNoEdit->SetDisplayFormat(QStringLiteral("#,#0"));
    maasTipiCB = Choice(parent, mainQ, QStringLiteral("MAASTIPI"),
                        {{QStringLiteral("Sabit Maaş"), 0}, {QStringLiteral("Parça Başı"), 1}});
    maasEdit = Bound<TcxDBCalcEdit>(parent, mainQ, QStringLiteral("MAAS"));
    maasEdit->SetDisplayFormat(kMoneyFormat);
    kullaniciAdiEdit = Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("KULLANICIADI"));
    // A plain line edit with no column behind it, so a typed password does not land in mainQ as
    // clear text. StoredPassword reads it on save.
    passwordEdit = new QLineEdit(parent);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordEdit->setMaxLength(32);
    passwordEdit->setPlaceholderText(QStringLiteral("Boş bırakılırsa şifre değişmez"));
    depoCB = Bound<TcxDBLookupComboBox>(parent, mainQ, QStringLiteral("DEPO"));
    depoCB->SetListSource(depoQ, QStringLiteral("KARTNO"), QStringLiteral("KOD;ACIKLAMA"));
    // The stored numbers do not follow the order of the list: the second entry stores 4 and the
    // last one 1. Entries can be moved, but a number must stay with its text, since saved cards
    // hold the number.
    personelTipCB = Choice(parent, mainQ, QStringLiteral("PERSONELTIP"),
                           {{QStringLiteral("Daimi Personel"), 0},
                            {QStringLiteral("İdari Personel"), 4},
                            {QStringLiteral("Geçici Personel"), 5},
                            {QStringLiteral("Maaş + Primle Çalışan Personel"), 2},
                            {QStringLiteral("Primli Çalışan Personel"), 3},
                            {QStringLiteral("Plasiyer"), 1}});
    aileGecimEdit = Bound<TcxDBCalcEdit>(parent, mainQ, QStringLiteral("AILEGECIMINDIRIMI"));
    aileGecimEdit->SetDisplayFormat(kMoneyFormat);

    const QList<std::pair<QString, QWidget*>> left = {
        {QStringLiteral("Adı"), adEdit},
        {QStringLiteral("Soyadı"), soyadEdit},
        {QStringLiteral("Görevi"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("GOREVI"))},
        {QStringLiteral("İş Yeri Sicil No"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("SICILNO"))},
        {QStringLiteral("Departman"), departmanCB},
        {QStringLiteral("SSK Sicil"), Bound<TcxDBTextEdit>(parent, mainQ, QStringLiteral("SSKSICILNO"))},
        {QStringLiteral("Personel Tipi"), personelTipCB},
    };
    const QList<std::pair<QString, QWidget*>> right = {
        {QStringLiteral("Kart Nosu"), kartNoEdit},
        {QStringLiteral("Maaş Tipi"), maasTipiCB},
        {QStringLiteral("Maaşı"), maasEdit},
        {QStringLiteral("Kullanıcı Adı"), kullaniciAdiEdit},
        {QStringLiteral("Şifre"), passwordEdit},
        {QStringLiteral("Depo"), depoCB},
        {QStringLiteral("Aile Geçim İndirimi"), aileGecimEdit},
    };
    // One index walks both lists, so they must have the same length, now seven each. A row added
    // only to the left list would read past the end of the right one.
    for (int row = 0; row < left.size(); ++row) {
        grid->addWidget(new QLabel(left[row].first, parent), row, 0);
        grid->addWidget(left[row].second, row, 1);
        grid->addWidget(new QLabel(right[row].first, parent), row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
}

// Each FormPage call points page at the widget of its new tab, so the controls of a tab have to be
// made after its own call and before the next one.
void TpersonelEditFrm::BuildPages()
{
    QWidget* page = nullptr;
    auto [sol, sag] = TwoColumns(FormPage(pages, QStringLiteral("Genel Bilgiler"), &page));
    sol->addRow(QStringLiteral("İşe Giriş Tarihi"), DateEdit(page, mainQ, "ISEGIRISTARIHI"));
    AddTextRows(sol, page, mainQ, {{"Mesleği", "MESLEGI"}, {"Tahsili", "TAHSILI"},
                                   {"Ehliyet Sınıfı", "EHLIYETSINIFI"}, {"Ehliyet No", "EHLIYETNO"}});
    sol->addRow(QStringLiteral("Medeni Hali"), Items(page, mainQ, "MEDENIHAL", {QStringLiteral("Evli"), QStringLiteral("Bekar")}));
    for (const auto& [caption, field] : Captioned{{"Çocuk Sayısı", "COCUKSAYISI"}, {"Boy", "BOY"}, {"Kilo", "KILO"}})
        sol->addRow(QString::fromUtf8(caption), Bound<TcxDBCalcEdit>(page, mainQ, QLatin1String(field)));
    AddTextRows(sag, page, mainQ,
                {{"Kan Grubu", "KANGRUBU"}, {"1. Telefon", "TELEFON1"}, {"2. Telefon", "TELEFON2"}, {"WEB", "WEB"},
                 {"E-Mail", "EMAIL"}, {"Banka Şube", "BANKASUBE"}, {"Banka", "BANKA"}, {"Hesap No", "BANKAHESAPNO"}});
    auto* askerlik = Bound<TcxDBCheckBox>(page, mainQ, QStringLiteral("ASKERLIKYAPTI"));
    askerlik->setText(QStringLiteral("Askerliğini yaptı"));
    sag->addRow(QString(), askerlik);

    auto [kimlik, kimlikSag] = TwoColumns(FormPage(pages, QStringLiteral("Kimlik Bilgileri"), &page));
    AddTextRows(kimlik, page, mainQ, {{"T.C. Kimlik No", "KIMLIKNO"}, {"Nüfus Seri No", "NUFUSSERINO"},
                                      {"Baba Adı", "BABAADI"}, {"Ana Adı", "ANAADI"}, {"Uyruğu", "UYRUGU"},
                                      {"Doğum Yeri", "DOGUMYERI"}});
    kimlik->addRow(QStringLiteral("Doğum Tarihi"), DateEdit(page, mainQ, "DOGUMTARIHI"));
    AddTextRows(kimlikSag, page, mainQ, {{"Cilt No", "NUFUSCILTNO"}, {"Aile Sıra No", "NUFUSAILESIRANO"},
                                      {"Sıra No", "NUFUSSIRANO"}, {"Verildiği Yer", "VERYER"}});
    kimlikSag->addRow(QStringLiteral("Veriliş Tarihi"), DateEdit(page, mainQ, "VERTARIH"));
    AddTextRows(kimlikSag, page, mainQ, {{"Dini", "DINI"}, {"İlk Soyadı", "ILKSOYADI"}});
    // The marital status also stands on the first tab. Both boxes are bound to the same column,
    // and this one is renamed to keep the object names distinct.
    auto* medeniHal = Items(page, mainQ, "MEDENIHAL", {QStringLiteral("Evli"), QStringLiteral("Bekar")});
    medeniHal->setObjectName(QStringLiteral("kimlikMedeniHalCB"));
    kimlik->addRow(QStringLiteral("Medeni Hali"), medeniHal);
    kimlik->addRow(QStringLiteral("Cinsiyeti"), Items(page, mainQ, "CINSIYET", {QStringLiteral("Erkek"), QStringLiteral("Bayan")}));
    auto* nufus = new QGroupBox(QStringLiteral("Nüfusa Kayıtlı Olduğu "), page);
    nufus->setObjectName(QStringLiteral("nufusGroup"));
    auto* nufusRows = new QFormLayout(nufus);
    AddTextRows(nufusRows, nufus, mainQ, {{"İl", "NUFUSIL"}, {"İlçe", "NUFUSILCE"}, {"Mahalle / Köy", "NUFUSMAHKOY"}});
    kimlikSag->addRow(nufus);

    QFormLayout* onceki = FormPage(pages, QStringLiteral("Önceki İşyeri"), &page);
    AddTextRows(onceki, page, mainQ, {{"Ünvanı", "ONISUNVANI"}, {"Telefonu", "ONISTEL"}, {"Adresi", "ONISADRESI"}});

    // The grid works on the query of the work table: changes reach TBLPERSONELEGITIM only when
    // SaveRecord rewrites the rows. The same holds for zimmetGrid and TBLPERSONELZIMMET.
    egitimGrid = ChildGrid("egitimGrid", egitimQ,
                           {{"EGITIMADI", "Eğitim Adı"}, {"BASLANGIC", "Başlama"}, {"BITIS", "Bitiş"},
                            {"SAAT", "Saat"}, {"EGITIMVEREN", "Eğitim Verilen Kurum/Kişi"}});
    PageWith(pages, QStringLiteral("Eğitimler"), egitimGrid);
    zimmetGrid = ChildGrid("zimmetGrid", zimmetQ,
                           {{"KKEADI", "KKE Adı"}, {"MIKTARI", "Miktarı"}, {"TESLIMTARIHI", "Teslim Tarihi"},
                            {"KULLANIMSURESI", "Ortalama Kullanım"}, {"TALEPTARIHI", "Yeni Talep Tarihi"}});
    PageWith(pages, QStringLiteral("Zimmet"), zimmetGrid);

    QFormLayout* kodlar = FormPage(pages, QStringLiteral("Özel kodlar"), &page);
    for (int i = 1; i <= 5; ++i)
        kodlar->addRow(QStringLiteral("%1. Özel Kod").arg(i), Bound<TcxDBTextEdit>(page, mainQ, QStringLiteral("KOD%1").arg(i)));
    PageWith(pages, QStringLiteral("Adres"), Bound<TcxDBMemo>(nullptr, mainQ, QStringLiteral("ADRES")));

    // The picture is not bound to mainQ: LoadRecord fills it from RESIM and SaveRecord writes it
    // back. A double click does nothing while the control is read-only.
    cxImage1 = AddPicturePage(pages, QStringLiteral("cxImage1"));
    connect(cxImage1, &TPictureEdit::DoubleClicked, this, &TpersonelEditFrm::cxImage1DblClick);

    AddWarningsPage(pages, mainQ);
}

// Walks all descendants instead of a list of names, so controls added to the tabs later are
// reached too. The picture and the password box have branches of their own because neither is a
// bound control.
void TpersonelEditFrm::SetEditMode(bool editable)
{
    for (QObject* component : findChildren<QObject*>()) {
        if (auto* picture = qobject_cast<TPictureEdit*>(component))
            picture->SetReadOnly(!editable);
        else if (component == passwordEdit)
            passwordEdit->setReadOnly(!editable);
        else
            SetDataControlReadOnly(component, !editable);
    }
    // Has to come after the loop, which treats kartNoEdit like the rest and would make it writable
    // when editable is true.
    kartNoEdit->SetReadOnly(true);  // the number comes from the numbering only
}

}  // namespace zd
