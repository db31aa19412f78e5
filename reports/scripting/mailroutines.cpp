/*
 * Gives report scripts two ways to mail: one turns a report layout into a PDF and sends it, the
 * other sends files that already exist. The table's routines unpack four text arguments and call
 * the library's methods, which merge them with the stored sender settings and end in SendAndWait.
 * Report work and the busy box run on the window thread, and the script's call returns only once
 * the attempt is over. A missing setting or layout file ends the call quietly, before anything is
 * sent.
 */
#include "framework/commands/stdconst.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/messages/messages.h"
#include "platform/script/scriptwindowthread.h"
#include "platform/text/paths.h"
#include "reports/mail/mailsender.h"
#include "reports/scripting/libraryroutines.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

namespace zd {

namespace {

// Once this many files of a script's list have been accepted, the rest are passed over without a
// message.
constexpr int kMaxAttachments = 33;

// The sender settings with the script's subject, text and recipients; false when a
// setting the mail needs is missing.
bool ReadScriptMail(TMailData& data, const QString& subject, const QString& text, const QString& addresses)
{
    // The stored settings are read first, so that the three script values below win over anything
    // read into the same fields.
    ReadMailData(data);
    data.Addr = addresses;
    data.subject = subject;
    data.Mail = text;
    return !data.Addr.isEmpty() && !data.userName.isEmpty() && !data.PassWord.isEmpty() && !data.smtpHost.isEmpty()
        && data.smtpPort > 0;
}

// Sends on the mail worker while a busy box shows on the window thread and waits for the
// end; a failure shows the error box. whenSent runs after the attempt, whatever its result.
void SendAndWait(const TMailData& data, const QList<MailAttachment>& attachments, std::function<void()> whenSent = {})
{
    RunOnWindowThread([&] {
        TMailSender sender;
        QEventLoop loop;
        MailResult result;
        // Connected before Start so that an early end is not missed. With loop as the context
        // object, a signal from the worker thread arrives as a queued call in this thread, so
        // result and loop are touched only here.
        QObject::connect(&sender, &TMailSender::Finished, &loop, [&](const MailResult& r) {
            result = r;
            loop.quit();
        });
        QLabel busy(QStringLiteral("Mail gönderiliyor..."));
        busy.setObjectName(QStringLiteral("mailBusyBox"));
        busy.setWindowFlag(Qt::Tool);
        busy.setMargin(24);
        busy.show();
        sender.Start(data, attachments, ReadMailTransport(), std::move(whenSent));
        loop.exec();
        busy.hide();
        if (!result.ok)
            ShowErrorBox(MailErrorRemark(), result.error);
    });
}

ScriptValue SendMailReportRoutine(LibraryCall& c)
{
    c.library.SendMailReport(c.Text(0), c.Text(1), c.Text(2), c.Text(3));
    return {};
}

ScriptValue SendMailAttachmentRoutine(LibraryCall& c)
{
    c.library.SendMailAttachment(c.Text(0), c.Text(1), c.Text(2), c.Text(3));
    return {};
}

constexpr LibraryRoutine kMail[] = {
    {"procedure SendMailReport(FR3FileName, Konu, Icerik, MailAdresses: String)", SendMailReportRoutine},
    {"procedure SendMailAttachment(FNames, Konu, Icerik, MailAdresses: String)", SendMailAttachmentRoutine},
};

}  // namespace

std::span<const LibraryRoutine> MailRoutines()
{
    return kMail;
}

// The PDF is written in a private folder of its own, removed once the mail has gone.
void TZDFRXLibrary::SendMailReport(const QString& FR3FileName, const QString& Konu, const QString& Icerik,
                                   const QString& MailAdresses)
{
    TMailData data;
    const QString layout = FromStoredPath(FR3FileName);
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !ReadScriptMail(data, Konu, Icerik, MailAdresses) || !QFileInfo(layout).isFile())
        return;
    QString error;
    QString folderPath;
    QString pdf;
    RunOnWindowThread([&] {
        // A failed load or preparation leaves both error and pdf empty, so the method ends further
        // down without a box of its own.
        if (!dm->LoadReport(layout) || !dm->report().Prepare())
            return;
        const QString privateFolder = GetTempDir();
        QTemporaryDir folder(privateFolder + QStringLiteral("/mailXXXXXX"));
        if (privateFolder.isEmpty() || !folder.isValid()) {
            error = QStringLiteral("Geçici klasör oluşturulamadı");
            return;
        }
        const QString path = folder.filePath(MailAttachmentName(layout));
        if (!dm->report().ExportToPdf(path)) {
            error = QStringLiteral("PDF dosyası yazılamadı");
            return;
        }
        // The folder object dies at the end of this lambda, before the mail is sent, so its
        // automatic removal is turned off here. The returns above come earlier and still let it
        // clean up after itself.
        folder.setAutoRemove(false);
        folderPath = folder.path();
        pdf = path;
    });
    if (!error.isEmpty()) {
        RunOnWindowThread([&] { ShowErrorBox(MailErrorRemark(), error); });
        return;
    }
    if (pdf.isEmpty())
        return;
    // folderPath is captured by value, so the cleanup does not depend on this method's locals. It
    // runs after a failed attempt too.
    SendAndWait(data, {{pdf, QStringLiteral("application/pdf")}}, [folderPath] { QDir(folderPath).removeRecursively(); });
}

void TZDFRXLibrary::SendMailAttachment(const QString& FNames, const QString& Konu, const QString& Icerik,
                                       const QString& MailAdresses)
{
    TMailData data;
    if (!ReadScriptMail(data, Konu, Icerik, MailAdresses))
        return;
    QList<MailAttachment> attachments;
    // An item must be non-empty and name an existing file. With 40 such items the first 33 are
    // attached; with none the mail is still handed to the sender, without attachments.
    for (const QString& item : SplitList(FNames)) {
        const QString path = FromStoredPath(item);
        if (!item.isEmpty() && QFileInfo(path).isFile() && attachments.size() < kMaxAttachments)
            attachments.append({path, QStringLiteral("application/octet-stream")});
    }
    SendAndWait(data, attachments);
}

}  // namespace zd
