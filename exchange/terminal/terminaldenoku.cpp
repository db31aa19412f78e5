/*
 * Runs the dialog that fetches a handheld's data file and feeds it to the office database. The
 * first show loads the stored choices into the controls, and the destructor stores them again. On
 * "Başla", cmdOKExecute gets the file in place, checks the user's rights against the modules its
 * rows touch, and hands it to ReadHandheldBack, whose callback ticks the progress boxes. LocalFile
 * and SqlFile derive their paths from the folder shown in diredit, so that control is the state
 * the steps share.
 */
#include "exchange/terminal/terminaldenoku.h"

#include "exchange/terminal/handheldreadback.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/launcher.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/listbaseform.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/terminalcopy.h"
#include "exchange/terminal/sendtoterminal.h"
#include "platform/text/clock.h"
#include "platform/text/paths.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/groupbuttons.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// ReadOptions and WriteOptions must use the same section, or the choices stored at closing are not
// found at the next show.
const QString kSection = QStringLiteral("Donus");

// Indexed by step number, like HandheldStepCaption and progressChecks. A new step needs its name
// at the same position: a name too few leaves a null pointer at the end of the array, one too many
// does not compile.
const char* const kCheckNames[hsCount] = {
    "satFatCheck", "satIadeCheck", "stokCB", "irsaliyeCB", "alFatCheck", "alIadeCheck", "stokGCB",
    "alisIrsCB", "alSipCheck", "VerSipCheck", "sevkiyatCB", "teslimAlmaCB", "hurdaCB", "kuponCB",
    "tahsilatCheck", "depoHarCB", "harcamaCheck", "ZiyaretCheck", "logCheck"};

// Lets callers append a file name directly: "D:\Veri" becomes "D:/Veri/", while "D:/Veri/" stays
// as it is. An empty folder becomes "/".
QString WithSeparator(QString folder)
{
    folder.replace(u'\\', u'/');
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Null when the program has no options object; both callers then leave the settings alone.
TBaseReaderWriter* Store()
{
    return App().options ? App().options->ReaderWriter() : nullptr;
}

}  // namespace

TterminaldenOkuFrm::TterminaldenOkuFrm(QWidget* parent) : TminiDialog(parent)
{
    setObjectName(QStringLiteral("TterminaldenOkuFrm"));
    setWindowTitle(QStringLiteral("Verileri Oku"));
    myPanel->SetHeader(QStringLiteral("Verileri Oku"));
    myPanel->SetRemark(QStringLiteral("Satış/Tahsilat vs Verilerin Terminalden Okunması "));
    SetHeaderImageIndex(316);
    okButton->setText(QStringLiteral("Başla"));
    cancelButton->setText(QStringLiteral("Kapat"));

    auto* layout = new QVBoxLayout(ClientArea());
    auto* form = new QFormLayout;
    diredit = new TcxButtonEdit(ClientArea());
    diredit->setObjectName(QStringLiteral("diredit"));
    // Typing is blocked, so the folder changes only through the browse button or the stored
    // setting.
    diredit->setReadOnly(true);
    connect(diredit, &TcxButtonEdit::ButtonClick, this, [this] { direditPropertiesButtonClick(); });
    form->addRow(QStringLiteral("Dizin"), diredit);
    donKM = new TcxCalcEdit(ClientArea());
    donKM->setObjectName(QStringLiteral("donKM"));
    donKMLabel = new QLabel(QStringLiteral("Dönüş Km"), ClientArea());
    form->addRow(donKMLabel, donKM);
    donKM->hide();
    donKMLabel->hide();
    layout->addLayout(form);
    loadLocal = new QCheckBox(QStringLiteral("SQL Oluştur (Yerel Diskten)"), ClientArea());
    loadLocal->setObjectName(QStringLiteral("loadLocal"));
    writeToDB = new QCheckBox(QStringLiteral("Database'e yaz"), ClientArea());
    writeToDB->setObjectName(QStringLiteral("writeToDB"));
    layout->addWidget(loadLocal);
    layout->addWidget(writeToDB);
    islemCheck = new TcxRadioGroup(ClientArea());
    islemCheck->setObjectName(QStringLiteral("islemCheck"));
    islemCheck->setTitle(QStringLiteral(" Terminal İşlemleri İçin "));
    islemCheck->SetItems({QStringLiteral("İşlem Yapma"), QStringLiteral("Veri Dosyasını Sil"), QStringLiteral("İşlemleri Sil")});
    islemCheck->SetItemIndex(0);
    layout->addWidget(islemCheck);

    auto* grid = new QGridLayout;
    for (int step = 0; step < hsCount; ++step) {
        auto* box = new QCheckBox(HandheldStepCaption(step), ClientArea());
        box->setObjectName(QLatin1String(kCheckNames[step]));
        // Disabled because the box only reports progress; it stays hidden until its step reports
        // for the first time.
        box->setEnabled(false);
        box->hide();
        // Ten boxes to a column: step 12 lands in row 2 of column 1, counted from zero.
        grid->addWidget(box, step % 10, step / 10);
        // Appending in loop order makes the list index equal the step number, which the progress
        // callback relies on.
        progressChecks.append(box);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    resize(520, 520);
}

TterminaldenOkuFrm::~TterminaldenOkuFrm()
{
    // A dialog that was never shown still holds the controls' initial values, and writing those
    // would overwrite the stored choices. Once shown, the choices are kept however the dialog is
    // closed.
    if (m_optionsRead)
        WriteOptions();
}

void TterminaldenOkuFrm::showEvent(QShowEvent* event)
{
    // A dialog can be shown more than once; reading again would throw away what the user has
    // changed since.
    if (!m_optionsRead)
        ReadOptions();
    TminiDialog::showEvent(event);
}

void TterminaldenOkuFrm::ReadOptions()
{
    // Set before the store is looked up, so a missing store is not tried again at a later show and
    // the controls keep their initial values.
    m_optionsRead = true;
    TBaseReaderWriter* store = Store();
    if (!store)
        return;
    diredit->setText(store->ReadString(kSection, QStringLiteral("DizinAdi"), WithSeparator(ProgramFolder())));
    loadLocal->setChecked(store->ReadBool(kSection, QStringLiteral("DizindenYukle"), false));
    writeToDB->setChecked(store->ReadBool(kSection, QStringLiteral("DatayaYaz"), false));
    islemCheck->SetItemIndex(store->ReadInteger(kSection, QStringLiteral("Islem"), 0));
}

void TterminaldenOkuFrm::WriteOptions()
{
    TBaseReaderWriter* store = Store();
    if (!store)
        return;
    store->WriteString(kSection, QStringLiteral("DizinAdi"), diredit->text());
    store->WriteBool(kSection, QStringLiteral("DizindenYukle"), loadLocal->isChecked());
    store->WriteBool(kSection, QStringLiteral("DatayaYaz"), writeToDB->isChecked());
    store->WriteInteger(kSection, QStringLiteral("Islem"), islemCheck->ItemIndex());
}

void TterminaldenOkuFrm::direditPropertiesButtonClick()
{
    const QString start = diredit->text().isEmpty() ? QDir::rootPath() : diredit->text();
    const QString folder = CurrentLauncher().selectFolder(this, QStringLiteral("Dizin"), start);
    // An empty result keeps the folder chosen before.
    if (!folder.isEmpty())
        diredit->setText(folder);
}

QString TterminaldenOkuFrm::LocalFile() const
{
    return WithSeparator(diredit->text()) + MainWindowEdition().dataFileName;
}

// The batch is named after the program, with ZANDREL as the fallback: folder "D:\Veri" and no
// application name give "D:/Veri/ZANDREL.SQL".
QString TterminaldenOkuFrm::SqlFile() const
{
    const QString appName = MainForm() ? MainForm()->AppName() : QString();
    return WithSeparator(diredit->text()) + (appName.isEmpty() ? QStringLiteral("ZANDREL") : appName) +
           QStringLiteral(".SQL");
}

void TterminaldenOkuFrm::EnableButtons(bool enable)
{
    okButton->setEnabled(enable);
    cancelButton->setEnabled(enable);
}

// Makes sure LocalFile is there for the steps that follow. With loadLocal ticked the device is not
// touched and the file only has to exist; otherwise it is copied from the device to that path.
bool TterminaldenOkuFrm::CopyDataFile()
{
    if (loadLocal->isChecked())
        return QFile::exists(LocalFile());
    return CopyFileFromTerminal(DeviceDataFile(MainWindowEdition()), LocalFile());
}

// Must run after CopyDataFile, because the list of modules comes from the local file itself. The
// first module without the right shows its number and ends the check; a file that yields no
// modules passes.
bool TterminaldenOkuFrm::CheckRights()
{
    for (const int module : HandheldTargetModules(LocalFile())) {
        if (!HasModulRight(module, 2)) {
            ShowErrorBox(QStringLiteral("Yetki Hatası"),
                         QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz (Modül %1)\r\n\r\nLütfen Sistem Yöneticinize Başvurun")
                             .arg(module));
            return false;
        }
    }
    return true;
}

void TterminaldenOkuFrm::cmdOKExecute()
{
    TBaseDataModule* dm = GetDataMod();
    // The order matters: without an office data module the copy is not even attempted.
    if (!dm || !CopyDataFile()) {
        accept();
        return;
    }
    // The progress callback processes events while the work runs, so an enabled "Başla" could
    // start a second run inside the first.
    EnableButtons(false);
    THandheldReadBackResult result;
    bool done = false;
    try {
        if (CheckRights()) {
            THandheldReadBackOptions options;
            // Only a run from the local folder names an SQL file, and writeToDB then decides
            // whether the batch is executed as well. A run from the device leaves the options at
            // their defaults and ignores writeToDB.
            if (loadLocal->isChecked()) {
                options.sqlFile = SqlFile();
                options.execute = writeToDB->isChecked();
            }
            // The clock is read once, so the whole run shares one time. The user is -1 when there
            // are no program options.
            const THandheldBatchContext context{App().options ? App().options->UserID() : -1,
                                                MainForm() ? MainForm()->AppName() : QString(), Clock::Now()};
            // The builder is made for the server type of the office database, and is held here
            // because ReadHandheldBack borrows it by reference.
            const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(dm->ServerType());
            result = ReadHandheldBack(dm->conn(), *builder, LocalFile(), options, context, [this](int step, bool ended) {
                QCheckBox* box = progressChecks.value(step);
                box->setChecked(ended);
                box->show();
                // The work runs on the interface thread, so without this the boxes would not be
                // repainted until it ended.
                QApplication::processEvents();
            });
            // Reached only when the read-back returned normally. A refused right or an exception
            // leaves it false, which skips the refresh and the completion box below.
            done = true;
        }
    } catch (const THandheldBatchError& error) {
        // A batch error brings its own message, so it is handled apart from the general
        // exceptions, whose text comes from ErrorText.
        ShowErrorBox(QStringLiteral("Hatalı İşlem"), error.Message());
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hatalı İşlem"), ErrorText(error));
    }
    // Both handlers fall through to here, so the buttons come back after a failure too.
    EnableButtons(true);
    if (done) {
        // The cast gives null when there is no main window, no current form or a form of another
        // kind; the refresh is then skipped.
        if (auto* list = qobject_cast<TlistBaseForm*>(MainForm() ? MainForm()->CurrentForm() : nullptr))
            list->ReFreshTables();
        QString text = QStringLiteral("Termialden Veri Yükleme İşlemi Tamamlandı\r\n\r\nBilgilerinizi Kontrol Edin");
        // Records listed here were read in without an account, so the user gets them by name, one
        // per line, to correct by hand.
        if (!result.withoutAccount.isEmpty())
            text += QStringLiteral("\r\n\r\nCarisi bulunamayan kayıtlar (cari atanmadı):\r\n") +
                    result.withoutAccount.join(QStringLiteral("\r\n"));
        ShowMessageBox(QStringLiteral("Bilgi"), QStringLiteral("İşlem Tamamlandı"), 140, text);
    }
    accept();
}

void ShowTerminaldenOku()
{
    // The dialog lives on the stack, so its destructor stores the options as soon as the modal run
    // returns.
    TterminaldenOkuFrm dialog(MainForm());
    Presenter().RunDialog(dialog);
}

}  // namespace zd
