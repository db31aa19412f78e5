/*
 * Runs the program login: fills the company, period, user and language lists from the main
 * database and the options, then hands the choice to CheckProgramLogin. RunProgramLogin calls
 * LoadLoginData before the dialog runs and turns a failure there into an error box. The two
 * company combos are kept on the same row, and a change in either one rebuilds the periods, whose
 * combo position is also the index into FDonemler. The destructor closes the connection and saves
 * the language.
 */
#include "framework/login/zdlogin.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/login/languagelist.h"
#include "framework/login/mainconnection.h"
#include "framework/login/programlogin.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/messages/presenter.h"
#include "framework/messages/xmlinifile.h"
#include "platform/ui/imagecombobox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <tuple>

namespace zd {

namespace {

const QString kServer = QStringLiteral("SERVER");

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TzdLoginForm::TzdLoginForm(QWidget* parent)
    : TloginForm(parent)
    , firmaKoduCB(new QComboBox(ClientArea()))
    , firmaAdiCB(new QComboBox(ClientArea()))
    , donemCB(new QComboBox(ClientArea()))
    , langs(new TcxImageComboBox(ClientArea()))
{
    setObjectName(QStringLiteral("zdLoginForm"));
    setWindowTitle(QStringLiteral("Programa Giriş"));
    myPanel->SetHeader(QStringLiteral("Kullanıcı Bilgileri"));
    SetHeaderImageIndex(72);
    firmaKoduCB->setObjectName(QStringLiteral("firmaKoduCB"));
    firmaAdiCB->setObjectName(QStringLiteral("firmaAdiCB"));
    donemCB->setObjectName(QStringLiteral("donemCB"));
    langs->setObjectName(QStringLiteral("langs"));
    uName->setStyleSheet(QString());

    // Company and period first, then the user, then the language.
    auto* layout = static_cast<QGridLayout*>(ClientArea()->layout());
    // These two labels are not made here: they are looked up by object name among what the base
    // constructor has built. If the base form renames one, findChild gives null and its row loses
    // the label.
    QWidget* nameLabel = ClientArea()->findChild<QLabel*>(QStringLiteral("Label1"));
    QWidget* passLabel = ClientArea()->findChild<QLabel*>(QStringLiteral("Label2"));
    const QList<std::tuple<QWidget*, QWidget*>> rows = {
        {NamedLabel(QStringLiteral("Label3"), QStringLiteral("Firma Kodu"), ClientArea()), firmaKoduCB},
        {NamedLabel(QStringLiteral("Label4"), QStringLiteral("Firma Adı"), ClientArea()), firmaAdiCB},
        {NamedLabel(QStringLiteral("Label5"), QStringLiteral("Dönem"), ClientArea()), donemCB},
        {nameLabel, uName},
        {passLabel, pass},
        {NamedLabel(QStringLiteral("Label6"), QStringLiteral("Program Dili"), ClientArea()), langs},
    };
    // The position in the list is the grid row, so company code lands in row 0 and language in row
    // 5. Labels go to column 1 and editors to column 2, which leaves column 0 to the image
    // spanning the six rows.
    for (int row = 0; row < rows.size(); ++row) {
        layout->addWidget(std::get<0>(rows[row]), row, 1);
        layout->addWidget(std::get<1>(rows[row]), row, 2);
    }
    layout->addWidget(Image1, 0, 0, int(rows.size()), 1, Qt::AlignTop);
    resize(420, 330);
    // QComboBox emits activated when the user picks an entry, not when code sets the index.
    // LoadLoginData therefore has to call FirmaChanged itself after selecting the stored company.
    connect(firmaKoduCB, &QComboBox::activated, this, [this] { FirmaChanged(firmaKoduCB); });
    connect(firmaAdiCB, &QComboBox::activated, this, [this] { FirmaChanged(firmaAdiCB); });
    connect(langs, &QComboBox::activated, this, [this] { LangsClick(); });
}

TzdLoginForm::~TzdLoginForm()
{
    // Closing comes before the early return, so the connection also goes when loading failed half
    // way.
    conn.Close();
    // A dialog that never showed its languages has nothing to say about them.
    if (!FLanguagesLoaded)
        return;
    const QString fileName = langs->EditValue().toString();
    if (App().options)
        App().options->ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("DIL"), fileName);
    // There may be no main form to tell; the choice written to the options is then what remains of
    // it.
    if (TCommonMainForm* mainForm = MainForm())
        mainForm->SetLanguageFile(LanguageFilePath(fileName));
}

void TzdLoginForm::ConnectMainDatabase()
{
    // The zd:: is needed: without it the name would resolve to this member, which takes no
    // arguments, and the call would not compile.
    zd::ConnectMainDatabase(conn, *App().options);
}

void TzdLoginForm::LoadLoginData()
{
    SetLoginKind(lkAdminOrCheck);
    // Connecting comes before the reads below. If it throws, FLanguagesLoaded is still false, so
    // the destructor leaves the stored language alone.
    ConnectMainDatabase();
    TBaseReaderWriter& store = *App().options->ReaderWriter();
    FFirmalar = ReadFirmalar(conn);
    {
        // The first addItem on an empty combo selects row 0 and would signal an index change while
        // the lists are only partly filled.
        const QSignalBlocker blockKod(firmaKoduCB);
        const QSignalBlocker blockAdi(firmaAdiCB);
        firmaKoduCB->clear();
        firmaAdiCB->clear();
        // One loop fills both combos, so a row means the same company in each; FirmaChanged relies
        // on that when it copies the index across.
        for (const TFirmaItem& firma : std::as_const(FFirmalar)) {
            firmaKoduCB->addItem(firma.kod, firma.id);
            firmaAdiCB->addItem(firma.adi, firma.id);
        }
    }
    // Without a stored id the first company is taken, or -1 when there is none. An id no longer in
    // the list makes findData return -1, which leaves both combos without a selection.
    const int firmaId = store.ReadInteger(kServer, QStringLiteral("FIRMAID"), FFirmalar.isEmpty() ? -1 : FFirmalar[0].id);
    firmaKoduCB->setCurrentIndex(firmaKoduCB->findData(firmaId));
    FirmaChanged(firmaKoduCB);
    // The stored period is looked up by its text, after FirmaChanged has filled the list. When it
    // is not found, the first period chosen by RefreshDonemler stays.
    const int donem = donemCB->findText(store.ReadString(kServer, QStringLiteral("DONEM"), QStringLiteral("2013")));
    if (donem >= 0)
        donemCB->setCurrentIndex(donem);

    uName->clear();
    uName->addItems(ReadUserNames(conn));
    const QString lastUser = store.ReadString(kServer, QStringLiteral("LASTUSERNAME"), QString());
    uName->setCurrentText(lastUser);
    LoadLanguageList();
    if (lastUser.isEmpty())
        uName->setFocus();
    else
        pass->setFocus();
}

int TzdLoginForm::ChosenFirmaId() const
{
    // Without this test an empty selection would convert to 0, which could pass for a company id;
    // -1 marks that none is chosen.
    return firmaAdiCB->currentIndex() < 0 ? -1 : firmaAdiCB->currentData().toInt();
}

void TzdLoginForm::FirmaChanged(QComboBox* source)
{
    QComboBox* other = source == firmaKoduCB ? firmaAdiCB : firmaKoduCB;
    const QSignalBlocker block(other);
    other->setCurrentIndex(source->currentIndex());
    // RefreshDonemler reads the company from firmaAdiCB, so the other combo must be in step before
    // this call. Run earlier, a choice in firmaKoduCB would list the periods of the previous
    // company.
    RefreshDonemler();
}

void TzdLoginForm::RefreshDonemler()
{
    // A closed connection gives an empty list, which ends with no period selected.
    FDonemler = conn.IsOpen() ? ReadDonemler(conn, ChosenFirmaId()) : QList<TDonemItem>();
    donemCB->clear();
    for (const TDonemItem& donem : std::as_const(FDonemler))
        donemCB->addItem(donem.donemAdi, donem.databaseAdi);
    donemCB->setCurrentIndex(FDonemler.isEmpty() ? -1 : 0);
}

void TzdLoginForm::LoadLanguageList()
{
    const QList<TcxImageComboBoxItem> items = LanguageItems();
    langs->ClearItems();
    for (const TcxImageComboBoxItem& item : items)
        langs->AddItem(item);
    const QString dil = App().options->ReaderWriter()->ReadString(QStringLiteral("GENEL"), QStringLiteral("DIL"), QString());
    langs->setCurrentIndex(LanguageIndex(items, dil));
    // Set last, so that an exception above does not let the destructor overwrite the stored
    // language with an unfinished list's value.
    FLanguagesLoaded = true;
}

void TzdLoginForm::LangsClick()
{
    const QString fileName = langs->EditValue().toString();
    if (fileName.isEmpty())
        return;
    TXMLForms forms(LanguageFilePath(fileName));
    forms.LoadForm(*this);
}

bool TzdLoginForm::CheckLogin()
{
    const int donem = donemCB->currentIndex();
    TProgramLoginChoice choice;
    choice.firmaId = ChosenFirmaId();
    choice.firmaAdi = firmaAdiCB->currentText();
    // The combo index is valid for FDonemler because RefreshDonemler fills the two together. With
    // no period selected, these three fields keep the defaults of the choice.
    if (donem >= 0) {
        choice.donemId = FDonemler[donem].id;
        choice.donemAdi = FDonemler[donem].donemAdi;
        choice.databaseAdi = FDonemler[donem].databaseAdi;
    }
    choice.donemText = donemCB->currentText();
    choice.userName = uName->currentText();
    choice.password = pass->text();
    try {
        return CheckProgramLogin(conn, choice, *App().options, *App().activeUser);
    } catch (const std::exception& e) {
        // An exception counts as a failed login: it goes to the log and the caller gets false.
        ProgramLog().Add(QStringLiteral("Hata: "), QString::fromStdString(e.what()));
        return false;
    }
}

bool RunProgramLogin(bool alwaysOnTop)
{
    TzdLoginForm login(nullptr);
    login.setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop);
    try {
        login.LoadLoginData();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("Ana Veritabanına Bağlanılamadı"), QString::fromStdString(e.what()));
        return false;
    }
    return Presenter().RunDialog(login) == QDialog::Accepted;
}

}  // namespace zd
