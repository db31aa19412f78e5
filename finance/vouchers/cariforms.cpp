/*
 * Implements six account vouchers on one base form. A launcher goes through EditVoucher, which
 * builds the form, hands it the account and the voucher id and runs it. The constructor binds the
 * kind through BindKind, and the module number, the tables and the balance sign all follow from
 * that kind. While the window is open, AddFinansLine turns the user's choice into a new line. In
 * the save, SaveLineDocuments stores new documents or moves existing ones to their next state,
 * with removed lines handled before added ones.
 */
#include "finance/vouchers/cariforms.h"

#include "finance/portfolio/belgetipi.h"
#include "finance/portfolio/portfoydurum.h"
#include "finance/vouchers/finanskinds.h"
#include "finance/vouchers/finanssql.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/operations/selectform.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/verticalgrid.h"

#include <QToolBar>
#include <functional>
#include <memory>

namespace zd {

namespace {

// Buyers and sellers for a collection; buyers for the other vouchers.
const char kGirisFilter[] = " FIRMATIPI IN(2,1) ";
// Type 2 passes both filters; type 1 passes only the collection's and type 0 only this one.
const char kCikisFilter[] = " FIRMATIPI IN(2,0) ";

// Form has to derive from TfinansBaseForm or offer the same two setters. The account is handed
// over before the voucher id, and the result is true only for an accepted dialog.
template <class Form>
bool EditVoucher(int id, const TSelectCari& cari)
{
    Form form(MainForm());
    form.SetIslemCari(cari);
    form.SetIslemBelge(id);
    return Presenter().RunDialog(form) == QDialog::Accepted;
}

}  // namespace

// Called from each constructor, so the names are in place before a voucher is opened. FFinansType
// is kept because PostDocument and ReverseDocument look the balance sign up by it later.
void TfinansBaseForm::BindKind(TFinansType kind, const QString& caption, const char* cariFilter)
{
    const TFinansTypeTraits& traits = FinansTypeTraits(kind);
    FFinansType = kind;
    FModulID = traits.modulNo;
    FMainTableName = QLatin1String(traits.headerTable);
    FDetayTableName = QLatin1String(traits.lineTable);
    FCariFilter = QLatin1String(cariFilter);
    setWindowTitle(caption);
}

void TfinansBaseForm::HideAccountRows()
{
    // Rows are matched by their visible caption, so these texts must stay equal to the captions
    // used in the grids; a row with a changed caption would simply remain visible.
    const QStringList captions{QStringLiteral("Firma Kodu"),      QStringLiteral("Firma Adı"),
                               QStringLiteral("Bakiye"),          QStringLiteral("Para Birimi"),
                               QStringLiteral("Kur"),             QStringLiteral("Cari Döviz Kuru"),
                               QStringLiteral("Cari Döviz Tutarı")};
    for (TcxVerticalGrid* grid : {mainGrid, detayGrid})
        for (TcxEditorRow* row : grid->Rows())
            if (captions.contains(row->Caption()))
                row->SetVisible(false);
    // A widget placed in a QToolBar is shown through the action that wraps it, so that action is
    // found and hidden rather than the button itself. A toolbar without the button is left alone.
    if (QWidget* button = HareketToolbar->findChild<QWidget*>(QStringLiteral("cariKartButton")))
        for (QAction* action : HareketToolbar->actions())
            if (HareketToolbar->widgetForAction(action) == button)
                action->setVisible(false);
}

// The chooser's answer is used as an index into adders, so their order must match the order of the
// entries offered for evrakTipi. True means that an adder ran, not that it added a line, since the
// adders return nothing.
bool TfinansBaseForm::ChooseLine(int evrakTipi, const QList<std::function<void()>>& adders)
{
    const int chosen = ChooseEvrakTipi(TEvrakTipi(evrakTipi));
    // A negative answer or one past the end adds nothing: with six adders, 0 to 5 are accepted and
    // 6 is refused.
    if (chosen < 0 || chosen >= adders.size())
        return false;
    adders[chosen]();
    return true;
}

// --- collection ------------------------------------------------------------------------------

TcariGirisForm::TcariGirisForm(QWidget* parent) : TfinansBaseForm(parent)
{
    // The one voucher that uses kGirisFilter; the other five pass kCikisFilter.
    BindKind(ftCariGiris, QStringLiteral("Cari Giriş Bordrosu"), kGirisFilter);
}

int TcariGirisForm::GetModulNo() { return FModulID; }

bool TcariGirisForm::AddFinansLine()
{
    // Answer 0 adds cash, 1 a cheque, 2 a bond, 3 a card, 4 a receipt and 5 an instalment.
    return ChooseLine(etGiris, {[this] { AddCashLine(); }, [this] { AddCheque(); }, [this] { AddBond(); },
                                [this] { AddCard(); }, [this] { AddReceiptLine(); }, [this] { AddInstalmentLine(); }});
}

void TcariGirisForm::SaveLineDocuments()
{
    // The documents entered in this window are copied from its own tables to the stored ones.
    // Nothing is picked from the portfolio here, so no state plan is needed.
    WriteDocumentTable(QStringLiteral("TBLCEKGIRIS"), CeklerTableName());
    WriteDocumentTable(QStringLiteral("TBLSENETGIRIS"), SenetlerTableName());
    WriteDocumentTable(QStringLiteral("TBLVISAGIRIS"), VisalarTableName());
}

// Posting and reversing pass the same sign; turning it round is left to ReverseBalance, so the
// sign must not be negated here as well.
void TcariGirisForm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TcariGirisForm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- payment ---------------------------------------------------------------------------------

TcariCikisForm::TcariCikisForm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariCikis, QStringLiteral("Cari Çıkış Bordrosu"), kCikisFilter);
}

int TcariCikisForm::GetModulNo() { return FModulID; }

bool TcariCikisForm::AddFinansLine()
{
    // Picked and own documents alternate here: answer 1 picks a portfolio cheque, 2 enters an own
    // cheque, 3 picks a portfolio bond and 4 enters an own one.
    return ChooseLine(etCikis, {[this] { AddCashLine(); }, [this] { SelectPortfolioCheque(); },
                                [this] { AddOwnCheque(); }, [this] { SelectPortfolioBond(); }, [this] { AddOwnBond(); },
                                [this] { AddOwnCard(); }, [this] { AddReceiptLine(); }});
}

void TcariCikisForm::SaveLineDocuments()
{
    // The own documents are stored first, because the update at the end looks up the IDs of these
    // rows.
    WriteDocumentTable(QStringLiteral("TBLSAHSICEK"), CeklerTableName());
    WriteDocumentTable(QStringLiteral("TBLSAHSISENET"), SenetlerTableName());
    WriteDocumentTable(QStringLiteral("TBLSAHSIVISA"), VisalarTableName());
    TPortfoyDurumlari plan;
    // The flag tells removed lines from added ones: a received document taken off the voucher
    // returns to psPortfoyde, an added one becomes psCiro. The removed lines are planned first, so
    // a document taken off and picked again ends as psCiro.
    SetReceivedStatus(plan, true, psPortfoyde);
    SetReceivedStatus(plan, false, psCiro);
    ApplyStates(plan);
    // The own documents' lines point at the rows just stored for them.
    const QString belge = QString::number(FIslemNo);
    // The stored row is found by voucher, PORTFOYNO and SIRANO together. On voucher 40, a cheque
    // line with PORTFOYNO 15 and SIRANO 2 gets the ID of the TBLSAHSICEK row with BASLIKID 40 and
    // the same two values. SIRANO keeps two documents with equal PORTFOYNO apart, as the subquery
    // may give just one ID. Deleted lines, status 3, are left out.
    for (const auto& [islem, table] : {std::pair{flSahsiCek, "TBLSAHSICEK"}, std::pair{flSahsiSenet, "TBLSAHSISENET"},
                                       std::pair{flSahsiVisa, "TBLSAHSIVISA"}})
        Run(QStringLiteral("UPDATE ") + DetayTableName() + QStringLiteral(" SET EVRAKID = (Select S.ID From ") +
            QLatin1String(table) + QStringLiteral(" S Where S.BASLIKID = ") + belge + QStringLiteral(" AND S.PORTFOYNO = ") +
            DetayTableName() + QStringLiteral(".PORTFOYNO AND S.SIRANO = ") + DetayTableName() +
            QStringLiteral(".SIRANO) WHERE ISLEM = ") + QString::number(islem) + QStringLiteral(" AND EDITSTATUS <> 3"));
}

void TcariCikisForm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TcariCikisForm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- return of received documents ------------------------------------------------------------

TtahsilatIadeFrm::TtahsilatIadeFrm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariGirisIade, QStringLiteral("Cari Giriş İade Bordrosu"), kCikisFilter);
}

int TtahsilatIadeFrm::GetModulNo() { return FModulID; }

bool TtahsilatIadeFrm::AddFinansLine()
{
    // Only documents already in the portfolio can be returned, so both adders pick and neither
    // enters a new one.
    return ChooseLine(etGirisIade, {[this] { SelectPortfolioCheque(); }, [this] { SelectPortfolioBond(); }});
}

void TtahsilatIadeFrm::SaveLineDocuments()
{
    TPortfoyDurumlari plan;
    // No document is created here; the return only changes states. Taking a line off undoes the
    // return and puts the document back to psPortfoyde.
    SetReceivedStatus(plan, true, psPortfoyde);
    SetReceivedStatus(plan, false, psIadeEdildi);
    ApplyStates(plan);
}

void TtahsilatIadeFrm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TtahsilatIadeFrm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- settlement of received documents and instalments ---------------------------------------

TtahsilatTahsilFrm::TtahsilatTahsilFrm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariGirisTahsil, QStringLiteral("Cari Giriş Tahsil Bordrosu"), kCikisFilter);
    // Must follow the base constructor, which is where the grids and the toolbar come from.
    HideAccountRows();
}

int TtahsilatTahsilFrm::GetModulNo() { return FModulID; }

bool TtahsilatTahsilFrm::AddFinansLine()
{
    // Unlike the return voucher, this one has a third entry, for instalments, which are not
    // portfolio documents but lines of a collection voucher.
    return ChooseLine(etGirisTahsil, {[this] { SelectPortfolioCheque(); }, [this] { SelectPortfolioBond(); },
                                      [this] { SelectPortfolioInstalment(); }});
}

void TtahsilatTahsilFrm::SelectPortfolioInstalment()
{
    TselectForm picker(this);
    picker.SelectSQL =
        InstalmentPickerSQL(*Table(), LineDocuments({flTaksit}, false), LineDocuments({flTaksit}, true));
    picker.SelectListFields = QStringLiteral("FIRMAADI;PORTFOYNO;VADE;TUTAR");
    picker.SelectListCaptions = QStringLiteral("Firma Adı; Portföy No;Vade;Tutarı");
    picker.IndexField = QStringLiteral("ID");
    // Without a choice the voucher keeps its lines as they were.
    if (!RunSelectForm(picker))
        return;
    const TQuery& row = picker.Query();
    // Reads a column of the chosen row. The row belongs to picker, so picker must outlive the
    // lines being added.
    const auto value = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).Value(); };
    AddLines(QStringLiteral("ACIKLAMA"), [&] {
        // EVRAKID holds the ID of the instalment's own line in the collection voucher, and
        // CheckInstalments and MoveInstalments find it again through this. Due date and amount
        // come from the instalment, but currency and rate come from this voucher's header.
        AppendLine({{"IZAHAT", FinanceLineCaption(flTaksit)},
                    {"ISLEM", int(flTaksit)},
                    {"GUN", 1},
                    {"VADE", value("VADE")},
                    {"EVRAKID", value("ID")},
                    {"PORTFOYNO", value("PORTFOYNO")},
                    {"DOVIZID", Baslik(QStringLiteral("DOVIZID")).Value()},
                    {"PARABIRIMI", Baslik(QStringLiteral("PARABIRIMI")).Value()},
                    {"KUR", Baslik(QStringLiteral("KUR")).Value()},
                    {"TUTAR", value("TUTAR")},
                    {"SIRANO", FLineCount}});
    });
}

void TtahsilatTahsilFrm::CheckInstalments()
{
    // An instalment can be taken off and picked again before saving. Its stored row is then still
    // paid, although it is on an added line, so ExpectedLineStates is told about it.
    const QList<int> takenOff = LineDocuments({flTaksit}, true);
    std::unique_ptr<TQuery> lines(GetDataMod()->CreateQ());
    // The 8 written in the SQL here and in MoveInstalments stands for flTaksit, the value
    // SelectPortfolioInstalment puts into ISLEM; the two have to stay equal. Lines that are
    // neither added nor removed need no check.
    OpenSQL(QStringLiteral("Select EVRAKID, EDITSTATUS from ") + DetayTableName() +
                QStringLiteral(" WHERE ISLEM = 8 AND EVRAKID > 0 AND EDITSTATUS IN(1, 3)"),
            lines.get());
    for (lines->First(); !lines->Eof(); lines->Next()) {
        const int evrakId = lines->FieldByName(QStringLiteral("EVRAKID")).AsInteger();
        const bool removed = lines->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger() == esDeleted;
        const QList<int> expected =
            ExpectedLineStates(removed, takenOff.contains(evrakId), psOdendi, {psPortfoyde});
        // The state is read again from the stored line under the read lock, since another user may
        // have changed it after it was picked. MoveInstalments does not test the state again.
        const ResultSet stored = GetDataMod()->conn().Fetch(
            QStringLiteral("Select STATUS, PORTFOYNO From TBLCARIGIRISDETAY") + Table()->WithReadLock() +
                QStringLiteral(" Where ID = :ID AND ISLEM = 8"),
            {{QStringLiteral("ID"), evrakId}});
        // An instalment that no longer exists is refused too; having no PORTFOYNO to show, the
        // message then names its ID.
        if (stored.rows.empty() || !expected.contains(stored.rows.front().value(0).toInt())) {
            const TEvrakDurumuDegismis refusal(stored.rows.empty() ? QString::number(evrakId)
                                                                   : stored.rows.front().value(1).toString());
            ShowErrorBox(TEvrakDurumuDegismis::Title(), refusal.Text());
            // The first mismatch ends the save. The exception type marks the error as one the user
            // has already seen.
            throw TReportedSaveError(refusal.Text());
        }
    }
}

void TtahsilatTahsilFrm::MoveInstalments()
{
    // Removed lines go first. An instalment taken off and picked again is in both sets: it is set
    // to psPortfoyde, then to psOdendi, and so ends paid. The other order would leave it open.
    for (const auto& [editStatus, status] : {std::pair{esDeleted, psPortfoyde}, std::pair{esAdded, psOdendi}})
        Run(QStringLiteral("UPDATE TBLCARIGIRISDETAY SET STATUS = ") + QString::number(status) +
            QStringLiteral(" WHERE ISLEM = 8 AND ID IN (Select EVRAKID From ") + DetayTableName() +
            QStringLiteral(" Where ISLEM = 8 AND EDITSTATUS = ") + QString::number(editStatus) + u')');
}

void TtahsilatTahsilFrm::SaveLineDocuments()
{
    // Has to stay first, before ApplyStates and MoveInstalments change anything.
    CheckInstalments();
    TPortfoyDurumlari plan;
    SetReceivedStatus(plan, true, psPortfoyde);
    SetReceivedStatus(plan, false, psOdendi);
    ApplyStates(plan);
    // Instalments live in TBLCARIGIRISDETAY and are moved by their own updates, apart from the
    // plan for received cheques and bonds.
    MoveInstalments();
}

void TtahsilatTahsilFrm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TtahsilatTahsilFrm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- settlement of endorsed and own documents ------------------------------------------------

TodemeTahsilatFrm::TodemeTahsilatFrm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariCikisTahsil, QStringLiteral("Cari Çıkış Tahsilat Bordrosu"), kCikisFilter);
    HideAccountRows();
}

int TodemeTahsilatFrm::GetModulNo() { return FModulID; }

bool TodemeTahsilatFrm::AddFinansLine()
{
    // Answers 0 and 1 pick received documents, 2 and 3 own ones; SelectOwnDocument serves both own
    // kinds and is told which one.
    return ChooseLine(etCikisTahsil, {[this] { SelectPortfolioCheque(); }, [this] { SelectPortfolioBond(); },
                                      [this] { SelectOwnDocument(flSahsiCek); },
                                      [this] { SelectOwnDocument(flSahsiSenet); }});
}

// Line by line: a removed line's document goes back to the state it was picked in (3 when
// that is unknown), an added line's is paid; a received document carries the collection and
// payment lines with it, an own one its payment lines. Removed lines go first, so that a
// document taken off and picked again ends paid.
void TodemeTahsilatFrm::SaveLineDocuments()
{
    // Used below to recognise a document that is on a removed line and an added line at once.
    const QList<int> takenOff = LineDocuments({flCek, flSenet, flSahsiCek, flSahsiSenet}, true);
    std::unique_ptr<TQuery> lines(GetDataMod()->CreateQ());
    OpenSQL(QStringLiteral("Select ISLEM, EVRAKID, EDITSTATUS, ") +
                Table()->WithIsNull(QStringLiteral("OLDSTATUS"), QStringLiteral("3")) +
                QStringLiteral(" AS OLDSTATUS from ") + DetayTableName() +
                QStringLiteral(" WHERE EVRAKID > 0 AND ISLEM IN(1, 9, 2, 10, 4, 5)"),
            lines.get());
    TPortfoyDurumlari plan;
    // The same rows are walked twice, once for each status, which gives the required order without
    // sorting the query. Lines with another status match neither pass and leave their documents
    // untouched.
    for (const int editStatus : {int(esDeleted), int(esAdded)})
        for (lines->First(); !lines->Eof(); lines->Next()) {
            if (lines->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger() != editStatus)
                continue;
            const int islem = lines->FieldByName(QStringLiteral("ISLEM")).AsInteger();
            const int evrakId = lines->FieldByName(QStringLiteral("EVRAKID")).AsInteger();
            const int oldStatus = lines->FieldByName(QStringLiteral("OLDSTATUS")).AsInteger();
            const bool removed = editStatus == esDeleted;
            // Records which state the document must still be in, before the move itself is
            // planned. For an added line that is normally the state it was picked in.
            plan.Bekle(islem, evrakId, ExpectedLineStates(removed, takenOff.contains(evrakId), psOdendi, {oldStatus}));
            // A removed line with OLDSTATUS 5 sends its document back to 5; an added line gives
            // psOdendi whatever its OLDSTATUS is.
            const int status = removed ? oldStatus : int(psOdendi);
            if (islem != flSahsiCek && islem != flSahsiSenet)
                plan.Tasi(islem, evrakId, status, TDurumIzi::Giris);
            plan.Tasi(islem, evrakId, status, TDurumIzi::Cikis);
        }
    // Both passes fill one plan, and it is applied once at the end.
    ApplyStates(plan);
}

void TodemeTahsilatFrm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TodemeTahsilatFrm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- return of issued documents --------------------------------------------------------------

TodemeIadeFrm::TodemeIadeFrm(QWidget* parent) : TfinansBaseForm(parent)
{
    BindKind(ftCariCikisIade, QStringLiteral("Cari Çıkış İade Bordrosu"), kCikisFilter);
}

int TodemeIadeFrm::GetModulNo() { return FModulID; }

bool TodemeIadeFrm::AddFinansLine()
{
    // The order differs from the settlement's: answer 1 is an own cheque here but a portfolio bond
    // there, so the two lists cannot be swapped.
    return ChooseLine(etCikisIade, {[this] { SelectPortfolioCheque(); }, [this] { SelectOwnDocument(flSahsiCek); },
                                    [this] { SelectPortfolioBond(); }, [this] { SelectOwnDocument(flSahsiSenet); }});
}

void TodemeIadeFrm::SaveLineDocuments()
{
    TPortfoyDurumlari plan;
    SetReceivedStatus(plan, true, psPortfoyde);
    SetReceivedStatus(plan, false, psPortfoyde);
    // Own documents are planned apart from received ones: an added line marks the document
    // psIadeEdildi, and taking the line off puts it back to psPortfoyde.
    SetIssuedStatus(plan, true, psPortfoyde);
    SetIssuedStatus(plan, false, psIadeEdildi);
    ApplyStates(plan);
}

void TodemeIadeFrm::PostDocument() { PostBalance(FinansBakiyeSign(FFinansType)); }
void TodemeIadeFrm::ReverseDocument() { ReverseBalance(FinansBakiyeSign(FFinansType)); }

// --- launchers -------------------------------------------------------------------------------

bool EditCariGiris(int id, const TSelectCari& cari) { return EditVoucher<TcariGirisForm>(id, cari); }
bool EditCariCikis(int id, const TSelectCari& cari) { return EditVoucher<TcariCikisForm>(id, cari); }
// The launchers differ only in the form class, whose constructor fixes the kind, the tables and
// the account filter.
bool EditTahsilatTahsil(int id, const TSelectCari& cari) { return EditVoucher<TtahsilatTahsilFrm>(id, cari); }
bool EditTahsilatIade(int id, const TSelectCari& cari) { return EditVoucher<TtahsilatIadeFrm>(id, cari); }
bool EditOdemeTahsilat(int id, const TSelectCari& cari) { return EditVoucher<TodemeTahsilatFrm>(id, cari); }
bool EditOdemeIade(int id, const TSelectCari& cari) { return EditVoucher<TodemeIadeFrm>(id, cari); }

}  // namespace zd
