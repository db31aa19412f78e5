/*
 * Checks, saves and cancels the document being edited, and deletes its lines. The user edits work
 * table rows through baslikQ and detayQ; SaveDocument validates them, lets the descendant write
 * them to the stored tables in one transaction, and on failure reloads both queries from the work
 * tables. Saving and printing both go through SaveDocument and close the window only when it
 * returns true. FBelgeID decides between insert and update, while FIslemNo is the number the audit
 * row, user fields and printing use.
 */
#include "documents/hareketform.h"

#include "documents/hareketsql.h"
#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/editorparts.h"
#include "framework/forms/recordhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/records/numbering.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QCoreApplication>
#include <QTabWidget>

// The editor's checks, line deletion, save and cancel.
namespace zd {

// Both queries are posted first so that values still being typed count in the number check and in
// whatever a descendant validates.
bool ThareketForm::ValidateDocument()
{
    TBaseDataModule* dm = GetDataMod();
    dm->PostDataset(baslikQ);
    dm->PostDataset(detayQ);
    return CheckDocumentNumber();
}

// Counts other live documents with the same number; one match is enough to ask. Yes keeps the
// duplicate number, No returns false and stops the save.
bool ThareketForm::CheckDocumentNumber()
{
    const QString belgeNo = Baslik(QStringLiteral("BELGENO")).AsString();
    const int count = GetDataMod()->GetDBValue(BelgeNoCountSQL(*Table(), FMainTableName, belgeNo, FIslemNo), tempQ).toInt();
    if (count <= 0)
        return true;
    if (AskYesNoWarning(QStringLiteral("Danışma"), belgeNo + QStringLiteral(" Belge Nosu\r\n\r\n") +
                                                       QStringLiteral(" Daha Önce Kullanılmış.\r\n") +
                                                       QStringLiteral(" Yine de Saklansın mı?\r\n")))
        return true;
    // cmdSaveExecute hid the action before the check ran, so it has to come back for the user to
    // correct the number.
    cmdSave->setEnabled(true);
    cmdSave->setVisible(true);
    return false;
}

// --- lines -----------------------------------------------------------------------------------

void ThareketForm::cmdSatirSilExecute()
{
    if (!CanDeleteLine() || !detayQ->Active() || detayQ->IsEmpty())
        return;
    if (!ConfirmDelete())
        return;
    // A line added in this session exists only in the work table and is simply removed. A stored
    // line stays there marked esDeleted. In both cases the descendant's hook runs before Cancel,
    // while the row is still as the user left it.
    if (detayQ->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger() == esAdded) {
        DoDeleteNewLine();
        detayQ->Cancel();
        detayQ->Delete();
    } else {
        DoDeleteStoredLine();
        detayQ->Cancel();
        // The position is read before the query is reopened, so the cursor can return to the same
        // place in the list.
        const int recNo = detayQ->RecNo();
        ExecSQL(QStringLiteral("UPDATE ") + FDetayTable + QStringLiteral(" SET EDITSTATUS = ") +
                QString::number(esDeleted) + QStringLiteral(" WHERE INDEXID = ") +
                QString::number(detayQ->FieldByName(QStringLiteral("INDEXID")).AsLargeInt()));
        ReopenLines(recNo);
        belgeGrid->setFocus();
    }
    RecalculateTotals();
    cmdSatirSil->setEnabled(!detayQ->IsEmpty());
    EnableWhenVisible(cmdIptal);
    EnableWhenVisible(cmdSave);
}

// --- save, cancel, close ---------------------------------------------------------------------

bool ThareketForm::SaveDocument()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !baslikQ->Active())
        return false;
    TAppOptions* options = Options();
    // Without options or a settings reader the first special code is not required. When it is, a
    // code of spaces alone counts as empty.
    const bool kodRequired = options && options->ReaderWriter() &&
                             options->ReaderWriter()->ReadBool(QStringLiteral("GENEL"), QStringLiteral("BELGEOZELKOD1"), false);
    if (kodRequired && Baslik(QStringLiteral("OZELKOD1")).AsString().trimmed().isEmpty()) {
        ShowErrorBox(QStringLiteral("Hatalı Bilgi Girişi"), QStringLiteral("1. Özel Kod Boş Olamaz\r\nKontrol Edip Tekrar Deneyin"));
        cmdSave->setEnabled(true);
        cmdSave->setVisible(true);
        mainGrid->FocusRow(mainGrid->RowByName(QStringLiteral("rowOZELKOD1")));
        return false;
    }
    if (!ValidateDocument())
        return false;
    SetSQLSeparators();
    // The action is disabled before pending events are processed, so a second click waiting in the
    // queue cannot start another save.
    cmdSave->setEnabled(false);
    try {
        QCoreApplication::processEvents();
        dm->PostDataset(baslikQ);
        dm->PostDataset(detayQ);
        // The stored document, its audit row and its user fields are written together or not at all.
        TransactionScope scope(dm->conn());
        // The audit row gets 1 for an insert and 2 for an update; an FBelgeID of -1 marks a
        // document not stored yet.
        int operation = 1;
        if (FBelgeID == -1) {
            InsertDocument();
        } else {
            FIslemNo = FBelgeID;
            UpdateDocument();
            operation = 2;
        }
        dm->SaveLog(GetModulNo(), FIslemNo, operation);
        if (mainPage->isTabVisible(mainPage->indexOf(userFGrid)))
            SaveUserFields(FModulID, QStringLiteral("KARTNO"), *userFGrid, userFieldQ, FIslemNo);
        scope.Commit();
    } catch (const std::exception& error) {
        // The scope inside the try block is already destroyed here, so the reload runs after the
        // transaction has ended. The separators are restored on this path as well as on the
        // successful one.
        RestoreSeparators();
        ReloadAfterFailedSave();
        // A step that showed its own box says what it was saving; others name the failure here.
        if (!dynamic_cast<const TReportedSaveError*>(&error))
            ShowMsg(QStringLiteral("Hata"), QStringLiteral("Belge saklanamadı"),
                    QStringLiteral("Belge saklanırken hata oluştu\r\n") + ErrorText(error), glyph::kError);
        // Nothing was kept, so the user may correct and save again.
        cmdSave->setVisible(true);
        cmdSave->setEnabled(true);
        return false;
    }
    RestoreSeparators();
    if (TCommonMainForm* main = GetMainForm(); main && main->CurrentForm() && MainHooks().refreshHostedList)
        MainHooks().refreshHostedList(*main->CurrentForm());
    FSaved = true;
    return true;
}

// Has its own try block because it runs inside SaveDocument's handler: an exception escaping here
// would skip the error message and leave Save disabled.
void ThareketForm::ReloadAfterFailedSave()
{
    try {
        const int recNo = detayQ->Active() ? detayQ->RecNo() : 1;
        baslikQ->Cancel();
        baslikQ->Refresh();
        // The floor keeps the rate above zero for later divisions: a stored 0 becomes 0.0001. It
        // is set before the currency amounts are computed again.
        FCariDovizKuru = qMax(Baslik(QStringLiteral("CARIDOVIZKURU")).AsFloat(), kShowRateFloor);
        detayQ->Cancel();
        ReopenLines(recNo);
        CalculateCurrencyAmounts();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge Yüklenemedi\r\n") + ErrorText(error));
    }
}

void ThareketForm::cmdSaveExecute()
{
    cmdSave->setEnabled(false);
    cmdSave->setVisible(false);
    try {
        if (SaveDocument())
            done(QDialog::Accepted);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge Saklanamadı\r\n") + ErrorText(error));
    }
}

void ThareketForm::cmdPrintExecute()
{
    if (GetIslemTipi() < 0 || !SaveDocument())
        return;
    // The document is stored now, so it is no longer treated as new. Without a print hook it is
    // still saved and the window closes.
    FBelgeID = FIslemNo;
    if (MainHooks().printBelge)
        MainHooks().printBelge(GetIslemTipi(), FIslemNo);
    done(QDialog::Accepted);
}

// A confirmed cancel still meets the close question when something was changed.
void ThareketForm::cmdIptalExecute()
{
    if (ConfirmCancel())
        reject();
}

}  // namespace zd
