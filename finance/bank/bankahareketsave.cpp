/*
 * Checks, writes and closes a bank document that is edited in working datasets. Line changes are
 * first kept in a working table, where EDITSTATUS records what happened to each line, and reach
 * the stored tables only on save. Saving posts pending edits, validates, then writes header, lines
 * and the hooks' work in one transaction; any exception leaves it without a commit and reloads the
 * working data. FBelgeID of -1 marks a document that is not stored yet and decides between insert
 * and update.
 */
#include "finance/bank/bankahareketform.h"

#include "finance/bank/bankasql.h"
#include "finance/portfolio/portfoydurum.h"
#include "framework/data/basedatamod.h"
#include "framework/core/islemler.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/forms/editorparts.h"
#include "framework/forms/recordhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/messages.h"
#include "framework/records/numbering.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QTabWidget>
#include <cmath>

// The bank editor's checks, line deletion, save, cancel and close.
namespace zd {

namespace {

constexpr int kIkonHata = 140;

void Refuse(const QString& remark, const QString& text)
{
    ShowMsg(QStringLiteral("Hatalı İşlem"), remark, text, kIkonHata);
}

}  // namespace

// Stops at the first failed check, shows its message and moves the focus to the place to correct.
// The total is recalculated first because the last check reads TUTARI.
bool TbankaHareketBaseFrm::ValidateDocument()
{
    RecalculateTotal();
    if (Baslik(QStringLiteral("BANKAID")).AsInteger() <= 0) {
        Refuse(QStringLiteral("Eksik Bilgi Girdiniz"), QStringLiteral("Banka Seçmediniz\r\nLütfen kontrol ediniz"));
        mainGrid->FocusRow(mainGrid->RowByName(QStringLiteral("rowBANKAKODU")));
        return false;
    }
    if (detayQ->IsEmpty()) {
        Refuse(QStringLiteral("Eksik Bilgi Girdiniz"), QStringLiteral("Hiçbir işlem yapmadınız\r\nLütfen kontrol ediniz"));
        belgeGrid->setFocus();
        return false;
    }
    const TField& total = Baslik(QStringLiteral("TUTARI"));
    // The tolerance absorbs floating-point residue: 0.1 + 0.2 - 0.3 leaves about 5.6e-17 and
    // counts as zero, while 0.01 passes. Because of fabs a negative total passes too.
    if (total.IsNull() || std::fabs(total.AsFloat()) < 1e-9) {
        Refuse(QStringLiteral("Yanlış Bilgi Girdiniz"), QStringLiteral("Tutar 0 Olamaz\r\nLütfen kontrol ediniz"));
        belgeGrid->setFocus();
        return false;
    }
    return true;
}

// --- lines -----------------------------------------------------------------------------------

void TbankaHareketBaseFrm::cmdSatirSilExecute()
{
    if (!detayQ->Active() || detayQ->IsEmpty() || !CanDeleteLine())
        return;
    TCommonMainForm* main = GetMainForm();
    if (!(main ? main->ConfirmDelete() : ConfirmDelete()))
        return;
    // A line still being inserted has not been posted, so cancelling the insert is all it takes to
    // drop it.
    if (detayQ->State() == dsInsert) {
        detayQ->Cancel();
    } else if (detayQ->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger() == esAdded) {
        // An added line exists only in the working data, so it can be removed outright. Cancel
        // comes first to end a pending edit on the row.
        detayQ->Cancel();
        detayQ->Delete();
    } else {
        detayQ->Cancel();
        const int recNo = detayQ->RecNo();
        // A line that is already stored is only marked here; UpdateDocument later finds the mark
        // and deletes the stored row by its ID. Removing the working row instead would lose that
        // ID and leave the stored line in place.
        Run(QStringLiteral("UPDATE ") + FDetayTable + QStringLiteral(" SET EDITSTATUS = ") + QString::number(esDeleted) +
            QStringLiteral(" WHERE INDEXID = ") +
            QString::number(detayQ->FieldByName(QStringLiteral("INDEXID")).AsLargeInt()));
        // The UPDATE bypasses detayQ, so the lines have to be reopened to show it. The record
        // number was taken beforehand to keep the position.
        ReopenLines(recNo);
    }
    RecalculateTotal();
    EnableSave();
    cmdSatirSil->setEnabled(!detayQ->IsEmpty());
    belgeGrid->setFocus();
}

// --- writing ---------------------------------------------------------------------------------

void TbankaHareketBaseFrm::Run(const QString& sql)
{
    // Turns a false result into an exception, so a failed statement leaves SaveDocument's
    // transaction before its Commit. Writing steps should go through here rather than ignore the
    // result of ExecSQL.
    if (!ExecSQL(sql))
        throw DbError(QStringLiteral("Belge yazılamadı"), sql);
}

// Prepares a builder for a stored table from the columns of a working dataset. The lines flag
// picks which set of fields is disabled, so it must match the table passed in. The caller owns the
// builder.
std::unique_ptr<TBaseTable> TbankaHareketBaseFrm::StoredBuilder(const QString& table, const TDataSet& columns, bool lines)
{
    std::unique_ptr<TBaseTable> builder = CreateTableBuilder(GetDataMod()->ServerType());
    builder->SetTableName(table);
    builder->CopyFrom(columns);
    if (lines)
        DisableDetayFields(*builder);
    else
        DisableBaslikFields(*builder);
    return builder;
}

// Derives the year and month columns from the document date: 15 March 2024 gives YIL 2024 and AY
// 3. It has to run before the header SQL is built, since that takes its values from baslikQ.
void TbankaHareketBaseFrm::SetYilAy()
{
    const QDate day = Baslik(QStringLiteral("TARIH")).AsDateTime().date();
    EditRow(*baslikQ);
    Baslik(QStringLiteral("YIL")).SetValue(day.year());
    Baslik(QStringLiteral("AY")).SetValue(day.month());
    baslikQ->Post();
}

void TbankaHareketBaseFrm::InsertDocument()
{
    // FDetayTable is the working table and FDetayTableName the stored one. The UPDATE has no
    // WHERE, so every working line gets the document number before the lines are read back and
    // copied.
    Run(QStringLiteral("UPDATE ") + FDetayTable + QStringLiteral(" SET BASLIKID = ") + QString::number(FIslemNo));
    SetYilAy();
    std::unique_ptr<TBaseTable> header = StoredBuilder(FMainTableName, *baslikQ, false);
    header->InsertSQL(*baslikQ);
    Run(header->Text());
    // Lines marked as deleted are left out, since a new document has no stored rows to remove for
    // them.
    OpenSQL(QStringLiteral("Select * from ") + FDetayTable + QStringLiteral(" WHERE EDITSTATUS <> ") +
                QString::number(esDeleted) + QStringLiteral(" ORDER BY INDEXID"),
            tempQ);
    std::unique_ptr<TBaseTable> lines = StoredBuilder(FDetayTableName, *detayQ, true);
    // One builder serves all lines; InsertSQL prepares it for the current row, and the text is run
    // before moving on.
    for (tempQ->First(); !tempQ->Eof(); tempQ->Next()) {
        lines->InsertSQL(*tempQ);
        Run(lines->Text());
    }
    tempQ->Close();
}

void TbankaHareketBaseFrm::UpdateDocument()
{
    // Added lines need the document number as well, so it is set before they are read back below.
    Run(QStringLiteral("UPDATE ") + FDetayTable + QStringLiteral(" SET BASLIKID = ") + QString::number(FIslemNo));
    SetYilAy();
    std::unique_ptr<TBaseTable> header = StoredBuilder(FMainTableName, *baslikQ, false);
    header->UpdateSQL(*baslikQ, QStringLiteral("KARTNO = ") + QString::number(FBelgeID));
    Run(header->Text());
    // Unlike in InsertDocument, deleted lines are read too, because their stored rows still have
    // to be removed.
    OpenSQL(QStringLiteral("Select * from ") + FDetayTable + QStringLiteral(" ORDER BY INDEXID"), tempQ);
    std::unique_ptr<TBaseTable> lines = StoredBuilder(FDetayTableName, *detayQ, true);
    for (tempQ->First(); !tempQ->Eof(); tempQ->Next()) {
        // ID identifies the stored line, whereas INDEXID belongs to the working table. It is used
        // for changes and deletions only.
        const QString id = QString::number(tempQ->FieldByName(QStringLiteral("ID")).AsLargeInt());
        switch (tempQ->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger()) {
        case esAdded:
            lines->InsertSQL(*tempQ);
            Run(lines->Text());
            break;
        case esChanged:
            lines->UpdateSQL(*tempQ, QStringLiteral("ID = ") + id);
            Run(lines->Text());
            break;
        case esDeleted:
            Run(QStringLiteral("DELETE FROM ") + FDetayTableName + QStringLiteral(" WHERE ID = ") + id);
            break;
        // A line with any other status has no change to write.
        default:
            break;
        }
    }
    tempQ->Close();
}

// --- save, cancel, close ---------------------------------------------------------------------

bool TbankaHareketBaseFrm::SaveDocument()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !baslikQ->Active())
        return false;
    FSaved = false;
    try {
        // Posting first brings a value still being typed into the datasets, so the validation and
        // the SQL both see it.
        dm->PostDataset(baslikQ);
        dm->PostDataset(detayQ);
    } catch (const std::exception&) {
        // The current line's check refused it and put the focus on it.
        return false;
    }
    if (!ValidateDocument())
        return false;
    // Stays in effect while the SQL is built and run. Each way out below calls RestoreSeparators,
    // before any message is shown; a new exit has to do the same.
    SetSQLSeparators();
    try {
        // Header, lines, what the kind posts, the audit row and the user fields: all or nothing.
        TransactionScope scope(dm->conn());
        // The kind's own work runs inside the transaction, before and after the document is
        // written. An exception from either hook undoes the document as well.
        BeforeSaveDocument();
        if (FBelgeID == -1)
            InsertDocument();
        else
            UpdateDocument();
        AfterSaveDocument();
        SaveLog();
        // User fields are saved only when their page is visible in this window.
        if (mainPage->isTabVisible(mainPage->indexOf(userFGrid)))
            SaveUserFields(FModulID, QStringLiteral("KARTNO"), *userFGrid, userFieldQ, FIslemNo);
        scope.Commit();
    } catch (const TEvrakDurumuDegismis& refusal) {
        // This handler stands before the general one so that the refusal appears with its own
        // title and text.
        RestoreSeparators();
        ReloadAfterFailedSave();
        ShowErrorBox(TEvrakDurumuDegismis::Title(), refusal.Text());
        cmdSave->setEnabled(true);
        return false;
    } catch (const std::exception& error) {
        RestoreSeparators();
        ReloadAfterFailedSave();
        ShowMsg(QStringLiteral("Hata"), QStringLiteral("Belge saklanamadı"),
                QStringLiteral("Belge saklanırken hata oluştu\r\n") + ErrorText(error), kIkonHata);
        cmdSave->setEnabled(true);
        return false;
    }
    RestoreSeparators();
    FSaved = true;
    // Reached only after the commit; a failed save keeps the reservation for another attempt.
    ReleaseReservation();
    if (TCommonMainForm* main = GetMainForm(); main && main->CurrentForm() && MainHooks().refreshHostedList)
        MainHooks().refreshHostedList(*main->CurrentForm());
    return true;
}

// Discards pending edits and rereads header and lines. Its own errors are caught and shown here,
// so the caller can still go on to report why the save failed.
void TbankaHareketBaseFrm::ReloadAfterFailedSave()
{
    try {
        // The position is read before Cancel and the reopening, which can move it. Closed lines
        // start at record 1.
        const int recNo = detayQ->Active() ? detayQ->RecNo() : 1;
        baslikQ->Cancel();
        baslikQ->Refresh();
        detayQ->Cancel();
        ReopenLines(recNo);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge Yüklenemedi\r\n") + ErrorText(error));
    }
}

void TbankaHareketBaseFrm::cmdSaveExecute()
{
    if (!cmdSave->isEnabled())
        return;
    // Disabled for the length of the save, so a second trigger returns at once. It is enabled
    // again after a failure, while a successful save closes the window.
    cmdSave->setEnabled(false);
    try {
        if (SaveDocument()) {
            done(QDialog::Accepted);
            return;
        }
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Belge Saklanamadı\r\n") + ErrorText(error));
    }
    cmdSave->setEnabled(true);
}

// Confirmed once, the cancel asks nothing more on closing.
void TbankaHareketBaseFrm::cmdIptalExecute()
{
    if (!ConfirmCancel())
        return;
    FCloseAsked = true;
    reject();
}

void TbankaHareketBaseFrm::cmdBelgeIptalExecute()
{
    // A new document has nothing stored to delete, so this simply closes the window without
    // another question.
    if (FBelgeID == -1) {
        FCloseAsked = true;
        reject();
        return;
    }
    const int islem = BankaIslemOfModul(FModulID);
    TCommonMainForm* main = GetMainForm();
    // A module without a bank operation gives 0. In that case, or when the deletion does not go
    // through, the window stays open.
    if (islem == 0 || !main || !main->Islemler().IslemSil(islem, FBelgeID))
        return;
    // Ends as a successful save does, with FSaved set and an accepted result.
    FSaved = true;
    done(QDialog::Accepted);
}

}  // namespace zd
