/*
 * Turns an operation number into an action: creating, editing, deleting or listing. Each of these
 * paths tests the user's right first and shows the refusal box when it is missing; edits and
 * deletes then apply the past-date rule. The lookup functions at the top map the number to a
 * window class, and OpenWindow creates that class, hands it the module and the chosen account,
 * bank or record through TIslemEditor, and runs it modally. Deletes and voucher edits go to the
 * routines of OperationHooks() instead. Nothing is remembered between calls; the hosted list's
 * current row only preselects a picker.
 */
#include "framework/operations/zdislemler.h"

#include "framework/commands/stdconst.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "framework/operations/islemeditor.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "platform/text/clock.h"

#include <QDialog>
#include <memory>
#include <set>

namespace zd {

namespace {

bool In(int n, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Both ends count: InRange(n, 2, 8) accepts 2 and 8.
bool InRange(int n, int from, int to)
{
    return n >= from && n <= to;
}

// An empty answer doubles as the test for "not a voucher", which YeniIslem asks before it tries
// the other groups. A number added here must stay out of IsDocument and BankClass, because the
// first group that matches wins.
QString VoucherClass(int islemNo)
{
    switch (islemNo) {
    case 0: return QStringLiteral("TcariCikisForm");
    case 1: return QStringLiteral("TcariGirisForm");
    case 11: return QStringLiteral("TodemeIadeFrm");
    case 12: return QStringLiteral("TtahsilatIadeFrm");
    case 16: return QStringLiteral("TodemeTahsilatFrm");
    case 17: return QStringLiteral("TtahsilatTahsilFrm");
    case 167: return QStringLiteral("TcariKartVirmanFrm");
    default: return QString();
    }
}

// Holds every number DocumentClass knows, plus some it answers with an empty name, such as 24 or
// 172. A class added there without its number here would never be reached by YeniIslem.
bool IsDocument(int n)
{
    return InRange(n, 2, 8) || In(n, {10, 24, 25, 26, 31, 53, 54, 55, 56, 63, 86, 89, 90, 153, 156, 157, 158, 161, 162, 166}) ||
           InRange(n, 172, 183) || InRange(n, 241, 243);
}

// IslemDuzelt opens a window by this name only for the numbers in its own list, and each of those
// has a class here; keep it so when changing either.
QString DocumentClass(int islemNo)
{
    switch (islemNo) {
    case 2: return QStringLiteral("TsatisFaturasiFrm");
    case 3: return QStringLiteral("TalisFaturasiFrm");
    case 4: return QStringLiteral("TsatisIadeFrm");
    case 5: return QStringLiteral("TalisIadeFrm");
    case 6: return QStringLiteral("TalinanSiparisFrm");
    case 7: return QStringLiteral("TverilenSiparisFrm");
    case 8: return QStringLiteral("TurunservisFrm");
    case 10: return QStringLiteral("TdepoHareketFrm");
    case 31: return QStringLiteral("TpesinSatisFaturasi");
    case 153: return QStringLiteral("TdepoKabulFrm");
    case 156: return QStringLiteral("TteklifForm");
    case 157: return QStringLiteral("TsatisIrsaliyesiFrm");
    case 158: return QStringLiteral("TalisIrsaliyesiFrm");
    case 241: return QStringLiteral("TstokHareketEditfrm");
    case 242: return QStringLiteral("TSatisIadeIrsaliyesiFrm");
    case 243: return QStringLiteral("TalisIadeIrsaliyesiFrm");
    default: return QString();
    }
}

// A non-empty answer also marks the number as a bank operation: an edit then reads a bank instead
// of an account, and a delete goes to DeleteBankaHareket.
QString BankClass(int islemNo)
{
    switch (islemNo) {
    case 13: return QStringLiteral("TbankaNakitGirisiFrm");
    case 14: return QStringLiteral("TbankaNakitCikisiFrm");
    case 20: return QStringLiteral("TgelenHavaleFrm");
    case 21: return QStringLiteral("TgidenHavaleFrm");
    case 22: return QStringLiteral("TbankaTahsilatFrm");
    case 23: return QStringLiteral("TbankaOdemeFrm");
    case 92: return QStringLiteral("TbankaVirmanFrm");
    case 163: return QStringLiteral("TbankaTakasFrm");
    default: return QString();
    }
}

// The account types (FIRMATIPI) a document of the operation is made for; empty: any.
QString AccountTypes(int n)
{
    // The text is the inside of an SQL IN list: operation 2 ends up as FIRMATIPI IN (0, 2, 4, 7).
    // No number is in two of these sets, so the order of the tests does not matter.
    if (In(n, {2, 31, 157, 178})) return QStringLiteral("0, 2, 4, 7");
    if (In(n, {3, 158})) return QStringLiteral("1, 2, 4, 6");
    if (In(n, {4, 6, 24, 25, 56, 86, 156, 161, 162, 166, 242})) return QStringLiteral("0, 2, 4");
    if (In(n, {5, 7, 54, 55, 63, 172, 173, 243})) return QStringLiteral("1, 2, 4");
    if (n == 26) return QStringLiteral("0, 2");
    if (In(n, {89, 90})) return QStringLiteral("1, 2");
    if (InRange(n, 174, 177)) return QStringLiteral("6, 7");
    // Numbers such as 8 end here; the caller then leaves the FIRMATIPI condition out, since an
    // empty IN list would not be valid SQL on every server.
    return QString();
}

// The SQL dialect follows the main window's connection; without a main window the SQLite builder
// is taken. The caller owns the new object.
std::unique_ptr<TBaseTable> Builder()
{
    TCommonMainForm* main = MainForm();
    return main ? main->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
}

// Whether a window of the class is in this program; the message when it is not.
bool Available(const QString& formClass)
{
    if (IsFormClassRegistered(formClass))
        return true;
    ShowNotInThisVersion(formClass);
    return false;
}

// A window of the class owned by the owner, given the module and what fill adds, shown
// modally and freed; true when it closed with OK.
bool OpenWindow(const QString& formClass, QWidget* owner, int modul,
                const std::function<void(TIslemEditor&)>& fill = nullptr)
{
    // The creating methods have tested this already, before asking the user anything; the test
    // here serves direct callers such as IslemDuzelt and IrsaliyeFaturalastir.
    if (!Available(formClass))
        return false;
    // The pointer deletes the window on return although it may have a Qt owner. A deleted child
    // leaves its parent's list, so the owner does not delete it again.
    std::unique_ptr<QWidget> window(CreateFormOfClass(formClass, owner));
    // A window that is not a TIslemEditor still opens, only without module and values. The module
    // is set before fill runs, so what fill does comes on top of it.
    if (auto* editor = dynamic_cast<TIslemEditor*>(window.get())) {
        editor->SetIslemModul(modul);
        if (fill)
            fill(*editor);
    }
    // A window that is not a QDialog is not shown, and the result is false just as after a
    // cancelled dialog.
    auto* dialog = qobject_cast<QDialog*>(window.get());
    return dialog && Presenter().RunDialog(*dialog) == QDialog::Accepted;
}

// 0 means that no row is known: there is no main window, no current form or no hook to ask.
// Callers put the value into the picker's record as the row to start on.
int HostedListId(HostedListKind kind)
{
    TCommonMainForm* main = MainForm();
    if (!main || !main->CurrentForm() || !MainHooks().hostedListCurrentId)
        return 0;
    return MainHooks().hostedListCurrentId(*main->CurrentForm(), kind);
}

}  // namespace

void TZdIslemler::YetkiHatasi()
{
    ShowErrorBox(QStringLiteral("Yetki Hatası"),
                 QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz\r\n\r\nLütfen Sistem Yöneticinize Başvurun"));
}

// The right belongs to the operation's module, so operations that share a module share their
// rights. On false the refusal has been shown already and the caller only has to return.
bool TZdIslemler::HasRight(int islemNo, int bit)
{
    if (HasModulRight(IslemRightModul(islemNo), bit))
        return true;
    YetkiHatasi();
    return false;
}

bool TZdIslemler::DateAllowed(int islemNo, int recordId)
{
    // A user with GeriyeDonukIslem() may touch any date, and without an active user the rule does
    // not apply; the database is not read in either case.
    if (!App().activeUser || App().activeUser->GeriyeDonukIslem())
        return true;
    // An operation whose module has no table has no date to test and passes.
    const QString table = ModulTableName(IslemRightModul(islemNo));
    TCommonMainForm* main = MainForm();
    if (table.isEmpty() || !main || !main->DataMod())
        return true;
    // Operations 15 and 184 find their row by ID, all others by KARTNO, so recordId must be the
    // matching kind of number.
    const QString key = In(islemNo, {15, 184}) ? QStringLiteral(" WHERE ID = ") : QStringLiteral(" WHERE KARTNO = ");
    const QVariant value =
        main->DataMod()->GetDBValue(QStringLiteral("SELECT TARIH FROM ") + table + key + QString::number(recordId));
    // Only the day counts: if today is 10 March, a record of 10 March 00:00 passes and one of 9
    // March 23:59 is refused.
    QDateTime date = value.toDateTime();
    // The date can arrive as text, as SQLite has no date type of its own; text that the first
    // conversion could not read gets an explicit ISO reading before it counts as unreadable.
    if (!date.isValid() && value.typeId() == QMetaType::QString)
        date = QDateTime::fromString(value.toString(), Qt::ISODate);
    // A date that cannot be read counts as one before today.
    if (date.isValid() && date.date() >= Clock::Today())
        return true;
    YetkiHatasi();
    return false;
}

// The record is reset first, so nothing of the caller's earlier choice survives; the picker
// receives just the ID to start on. The callers here take false as a cancelled choice.
bool TZdIslemler::ReadCariId(TSelectCari& cariRec, const QString& fltr)
{
    cariRec = TSelectCari();
    cariRec.ID = HostedListId(HostedListKind::Cari);
    return SelectCari(fltr, cariRec);
}

// Tries the groups in order: voucher, document, bank document, then 33. The result says whether
// the operation got past its rights, window and picker tests, not whether the user saved, because
// the dialog's own answer is dropped. A number in none of the groups opens nothing and returns
// true.
bool TZdIslemler::YeniIslem(int islemNo)
{
    if (!HasRight(islemNo, RightNew))
        return false;
    if (!VoucherClass(islemNo).isEmpty())
        return NewVoucher(islemNo, VoucherClass(islemNo));
    if (IsDocument(islemNo))
        return NewDocument(islemNo, DocumentClass(islemNo));
    if (!BankClass(islemNo).isEmpty())
        return NewBankDocument(islemNo, BankClass(islemNo));
    // 33 needs neither account nor bank. Its class is tested separately so that a missing window
    // gives false while a cancelled one still gives true.
    if (islemNo == 33) {
        if (!Available(QStringLiteral("TmaasBordrosuFrm")))
            return false;
        OpenWindow(QStringLiteral("TmaasBordrosuFrm"), MainForm(), IslemRightModul(islemNo));
    }
    return true;
}

bool TZdIslemler::NewVoucher(int islemNo, const QString& formClass)
{
    // Tested before the picker, so that nobody chooses an account for a window that cannot open.
    if (!Available(formClass))
        return false;
    TSelectCari cari;
    // 16 and 17 start with an empty account; for the other vouchers a cancelled picker ends the
    // operation.
    if (!In(islemNo, {16, 17}) && !ReadCariId(cari, QString()))
        return false;
    // cari can be captured by reference because OpenWindow returns only after the dialog has
    // closed.
    OpenWindow(formClass, MainForm(), IslemRightModul(islemNo), [&](TIslemEditor& e) { e.SetIslemCari(cari); });
    return true;
}

// Settles the account in one of four ways: a fixed number, none at all, the account behind a
// record picked first, or the account picker. False means the choice was cancelled, and then no
// window may open.
bool TZdIslemler::ChooseDocumentAccount(int islemNo, TSelectCari& cari)
{
    const std::unique_ptr<TBaseTable> b = Builder();
    // A NULL in SATISYAPILMASIN counts as 0, so accounts where it was never set stay selectable.
    // For operation 3 the whole condition becomes this test followed by AND FIRMATIPI IN (1, 2, 4,
    // 6).
    QString condition = b->WithIsNull(QStringLiteral("SATISYAPILMASIN"), QStringLiteral("0")) + QStringLiteral(" = 0");
    if (const QString types = AccountTypes(islemNo); !types.isEmpty())
        condition += QStringLiteral(" AND FIRMATIPI IN (") + types + u')';
    if (islemNo == 31) {
        cari.KartNo = -1;  // the cash-sale account
        return true;
    }
    // These go on without an account: cari stays as the caller made it, and an editor receives
    // that empty record.
    if (In(islemNo, {10, 53, 153, 241}))
        return true;
    TSelectID chosen;
    if (In(islemNo, {56, 166})) {
        // Leaves out rows that still have an undeleted TBLSEVKIYATEMRIBASLIK entry with SEVKEDILDI
        // = 0; once that is set, the row can be chosen again. NOT IN matches nothing as soon as
        // the subquery yields a NULL, so this rests on SIPARISID being filled in those entries.
        condition += QStringLiteral(" AND B.KAPANDI = 0 AND B.KARTNO NOT IN (Select SIPARISID FROM TBLSEVKIYATEMRIBASLIK ") +
                     b->WithIndex(QStringLiteral("TBLSEVKIYATEMRIBASLIK_SEVKEDILDI")) +
                     QStringLiteral(" WHERE DELETED = 0 AND SEVKEDILDI = 0)");
        if (!SelectSevkedilecekSiparis(islemNo == 166, condition, chosen))
            return false;
        // InternalData of the picked row carries the account's KARTNO, from which the account is
        // read.
        ReadCari(chosen.InternalData, QStringLiteral("KARTNO"), cari);
        return true;
    }
    if (islemNo == 175) {
        if (!SelectKumasDokumaCikis(chosen))
            return false;
        ReadCari(chosen.InternalData, QStringLiteral("KARTNO"), cari);
        return true;
    }
    return ReadCariId(cari, condition);
}

bool TZdIslemler::NewDocument(int islemNo, const QString& formClass)
{
    // A number without an editor still chooses its account; then nothing opens.
    if (!formClass.isEmpty() && !Available(formClass))
        return false;
    TSelectCari cari;
    if (!ChooseDocumentAccount(islemNo, cari))
        return false;
    if (!formClass.isEmpty())
        OpenWindow(formClass, MainForm(), IslemRightModul(islemNo), [&](TIslemEditor& e) { e.SetIslemCari(cari); });
    return true;
}

bool TZdIslemler::NewBankDocument(int islemNo, const QString& formClass)
{
    if (!Available(formClass))
        return false;
    TSelectBanka banka;
    // The row to start on, or 0 for none.
    banka.ID = HostedListId(HostedListKind::Banka);
    if (!SelectBanka(QString(), banka))
        return false;
    // The bank editors belong to the application, not to the main window.
    OpenWindow(formClass, nullptr, IslemRightModul(islemNo), [&](TIslemEditor& e) { e.SetIslemBanka(banka); });
    return true;
}

// Rights and date are tested before anything is read. cariKartNo is the KARTNO of an account or of
// a bank, depending on the operation. The edit then goes to a hook routine or to a window loaded
// with recordId; for the remaining numbers the result only says whether the edit may go on
// elsewhere.
bool TZdIslemler::IslemDuzelt(int islemNo, int recordId, int cariKartNo)
{
    if (!HasRight(islemNo, RightEdit) || !DateAllowed(islemNo, recordId))
        return false;
    TSelectCari cari;
    TSelectBanka banka;
    // 241 is not among these although it opens a window below, so its editor gets an empty
    // account.
    const bool withAccount = InRange(islemNo, 0, 8) || In(islemNo, {11, 12, 16, 17, 24, 25, 31, 54, 55, 63, 156, 161, 167}) ||
                             InRange(islemNo, 172, 177);
    if (withAccount)
        ReadCari(cariKartNo, QStringLiteral("KARTNO"), cari);
    if (!BankClass(islemNo).isEmpty())
        ReadBanka(cariKartNo, QStringLiteral("KARTNO"), banka);
    OperationRoutines& r = OperationHooks();
    // The routines of 15 and 184 take no account, which is why neither number is in withAccount.
    switch (islemNo) {
    case 0: return CallRoutine(r.EditCariCikis, "EditCariCikis", recordId, cari);
    case 1: return CallRoutine(r.EditCariGiris, "EditCariGiris", recordId, cari);
    case 11: return CallRoutine(r.EditOdemeIade, "EditOdemeIade", recordId, cari);
    case 12: return CallRoutine(r.EditTahsilatIade, "EditTahsilatIade", recordId, cari);
    case 16: return CallRoutine(r.EditOdemeTahsilat, "EditOdemeTahsilat", recordId, cari);
    case 17: return CallRoutine(r.EditTahsilatTahsil, "EditTahsilatTahsil", recordId, cari);
    case 167: return CallRoutine(r.EditCariKartVirman, "EditCariKartVirman", recordId, cari);
    case 15: return CallRoutine(r.EditKasaHareket, "EditKasaHareket", recordId);
    case 184: return CallRoutine(r.EditCariGelirGider, "EditCariGelirGider", recordId);
    default: break;
    }
    const bool owned = In(islemNo, {2, 3, 4, 5, 8, 31, 156, 241});
    const bool bank = !BankClass(islemNo).isEmpty();
    // Unlike YeniIslem, this passes on the dialog's own answer: true only when it closed with OK.
    if (owned || bank)
        return OpenWindow(bank ? BankClass(islemNo) : DocumentClass(islemNo), bank ? nullptr : MainForm(),
                          IslemRightModul(islemNo), [&](TIslemEditor& e) {
                              if (bank)
                                  e.SetIslemBanka(banka);
                              else
                                  e.SetIslemCari(cari);
                              // The record goes in last, so the editor has its account or bank by
                              // then.
                              e.SetIslemBelge(recordId);
                          });
    // Orders, receipts and these documents open from their own lists.
    return In(islemNo, {6, 7, 24, 25, 26, 53, 54, 55, 63, 86, 90, 161}) || InRange(islemNo, 172, 183);
}

// Makes the same two tests as an edit, then goes to a routine of the operation's own, to
// DeleteBelge or to DeleteBankaHareket. A number that none of them covers, such as 8, gives false.
bool TZdIslemler::IslemSil(int islemNo, int recordId)
{
    if (!HasRight(islemNo, RightDelete) || !DateAllowed(islemNo, recordId))
        return false;
    OperationRoutines& r = OperationHooks();
    switch (islemNo) {
    case 0: return CallRoutine(r.DeleteCariCikis, "DeleteCariCikis", recordId);
    case 1: return CallRoutine(r.DeleteCariGiris, "DeleteCariGiris", recordId);
    case 11: return CallRoutine(r.DeleteCariCikisIade, "DeleteCariCikisIade", recordId);
    case 12: return CallRoutine(r.DeleteCariGirisIade, "DeleteCariGirisIade", recordId);
    case 16: return CallRoutine(r.DeleteCariCikisTahsilat, "DeleteCariCikisTahsilat", recordId);
    case 17: return CallRoutine(r.DeleteCariGirisTahsil, "DeleteCariGirisTahsil", recordId);
    case 167: return CallRoutine(r.DeleteCariVirman, "DeleteCariVirman", recordId);
    // These three share one routine, which learns the record but not the operation.
    case 87: case 88: case 102: return CallRoutine(r.DeletePersonelHareket, "DeletePersonelHareket", recordId);
    default: break;
    }
    if (InRange(islemNo, 2, 7) || In(islemNo, {10, 24, 25, 26, 31, 54, 55, 56, 63, 89, 153, 156, 157, 158}) ||
        InRange(islemNo, 172, 175) || InRange(islemNo, 241, 243))
        return CallRoutine(r.DeleteBelge, "DeleteBelge", recordId, islemNo);
    // The order of arguments differs from DeleteBelge: here the operation comes first, then the
    // record. Both are int, so the compiler would not notice a swap.
    if (!BankClass(islemNo).isEmpty())
        return CallRoutine(r.DeleteBankaHareket, "DeleteBankaHareket", islemNo, recordId);
    return false;
}

// Common path of the list windows: right, class, then the window. kind tells the window which list
// to show and is the operation number itself when the caller works from one. How the list was
// closed is not reported.
bool TZdIslemler::ShowList(int modul, int bit, const QString& formClass, int kind)
{
    if (!HasModulRight(modul, bit)) {
        YetkiHatasi();
        return false;
    }
    if (!Available(formClass))
        return false;
    OpenWindow(formClass, MainForm(), modul, [kind](TIslemEditor& e) { e.SetIslemListe(kind); });
    return true;
}

bool TZdIslemler::ShowFaturaList(int islemNo)
{
    const int modul = IslemRightModul(islemNo);
    // The right is tested here because this list is opened by a hook routine and not by class
    // name, so it does not pass through ShowList.
    if (!HasModulRight(modul, RightView)) {
        YetkiHatasi();
        return false;
    }
    return CallRoutine(OperationHooks().OpenFaturaListForm, "OpenFaturaListForm", modul, islemNo);
}

bool TZdIslemler::ShowFinansmanList(int islemNo)
{
    return ShowList(IslemRightModul(islemNo), RightView, QStringLiteral("TfinansmanListFrm"), islemNo);
}

bool TZdIslemler::ShowBankaList(int islemNo)
{
    ShowList(IslemRightModul(islemNo), RightEdit, QStringLiteral("TbankaHareketListFrm"), islemNo);
    return false;
}

bool TZdIslemler::ShowPortfoy(int kind)
{
    // The module is given directly here and in the next two methods, as no operation number takes
    // part.
    return ShowList(29, RightView, QStringLiteral("TportfoylerFrm"), kind);
}

bool TZdIslemler::ShowSahsiEvraklar(int kind)
{
    return ShowList(29, RightView, QStringLiteral("TsahsiEvraklarFrm"), kind);
}

bool TZdIslemler::ShowTumEvraklar()
{
    return ShowList(9, RightView, QStringLiteral("TtumEvraklarDlg"), 0);
}

void TZdIslemler::IrsaliyeFaturalastir()
{
    // Both modules must allow viewing; lacking either one refuses. HasModulRight is asked
    // directly, so the refusal box appears once at most.
    if (!HasModulRight(IslemRightModul(159), RightView) || !HasModulRight(IslemRightModul(160), RightView)) {
        YetkiHatasi();
        return;
    }
    OpenWindow(QStringLiteral("TirsaliyeFaturalastirForm"), MainForm(), -1);
}

}  // namespace zd
