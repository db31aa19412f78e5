/*
 * Shows the stored bank documents of one operation number and carries out the commands on them. A
 * static table ties each supported number to its captions, table name and editor class, and
 * FormShow turns the matching entry into the list query, so FHareketTip has to be set before the
 * form is shown. New, edit, view and delete are handed to the main form's document operations,
 * while copy creates the editor window itself from the class name. Without a main form, the
 * handed-over commands do nothing.
 */
#include "finance/bank/bankahareketlist.h"

#include "finance/bank/bankasql.h"

#include "framework/commands/stdconst.h"
#include "framework/data/basedatamod.h"
#include "framework/core/islemler.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QDialog>
#include <memory>

namespace zd {

namespace {

struct ListKind {
    int islem;
    // Both captions hold Turkish letters and are read with fromUtf8; stem and formClass are plain
    // ASCII, so QLatin1String is enough for them.
    const char* actionCaption;
    // Appended to TBLBANKA to form the table name: NAKITGIRIS gives TBLBANKANAKITGIRIS.
    const char* stem;
    const char* windowCaption;
    const char* formClass;
};

const ListKind kKinds[] = {
    {13, "Nakit Girişi", "NAKITGIRIS", "Banka Nakit Girişleri", "TbankaNakitGirisiFrm"},
    {14, "Nakit Çıkışı", "NAKITCIKIS", "Banka Nakit Çıkışları", "TbankaNakitCikisiFrm"},
    {20, "Gelen Havale", "GELENHAVALE", "Gelen Havaleler", "TgelenHavaleFrm"},
    {21, "Giden Havale", "GIDENHAVALE", "Giden Havaleler", "TgidenHavaleFrm"},
    {22, "Tahsilat", "TAHSILAT", "Bankadan Yapılan Tahsilatlar", "TbankaTahsilatFrm"},
    {23, "Ödeme", "ODEME", "Bankadan Yapılan Ödemeler", "TbankaOdemeFrm"},
    {92, "Virman", "VIRMAN", "Bankalar Arası Virman", "TbankaVirmanFrm"},
    {163, "Takas Bordrosu", "TAKAS", "Banka Takas Bordroları", "TbankaTakasFrm"},
};

// Returns a pointer into the static table, so the caller must not free it. A number without an
// entry gives null, which GetDocumentFormClass turns into an empty class name.
const ListKind* KindOf(int islem)
{
    for (const ListKind& kind : kKinds)
        if (kind.islem == islem)
            return &kind;
    return nullptr;
}

// The lists a bank document changes when it is hosted in the main window.
const QStringList kHostedLists = {QStringLiteral("zd::TcariKartlarFrm"), QStringLiteral("zd::TBankalarFrm")};

}  // namespace

TbankaHareketListFrm::TbankaHareketListFrm(QWidget* parent) : TbaseMiniListForm(parent)
{
    setObjectName(QStringLiteral("TbankaHareketListFrm"));
    SetIndexField(QStringLiteral("KARTNO"));
    SetKeyField(QStringLiteral("KARTNO"));
    AddMovementColumns({
        {"BANKAADI", "Banka Adı", 160}, {"BELGENO", "Belge No", 90},   {"TARIH", "Tarih", 80},
        {"TUTARI", "Tutarı", 100},      {"ACIKLAMA", "Açıklama", 180}, {"OZELKOD1", "Özel Kod 1", 80},
        {"OZELKOD2", "Özel Kod 2", 80}, {"OZELKOD3", "Özel Kod 3", 80}, {"OZELKOD4", "Özel Kod 4", 80},
        {"OZELKOD5", "Özel Kod 5", 80}, {"BANKAKODU", "Banka Kodu", 90},
    });
    miniGrid->LayoutChanged();
}

QString TbankaHareketListFrm::GetDocumentFormClass(int hareketTip)
{
    const ListKind* kind = KindOf(hareketTip);
    return kind ? QLatin1String(kind->formClass) : QString();
}

void TbankaHareketListFrm::FormShow()
{
    // An open query is left as it is, which keeps a later show from adding the user columns a
    // second time. An operation without an entry skips the setup and gets only the base show.
    if (const ListKind* kind = KindOf(FHareketTip); kind && !mainQ->Active()) {
        // The module number and table name are set first because the user field lookup and the SQL
        // below read them back through ModulID() and TableName().
        SetModulID(IslemModulNo(FHareketTip));
        SetActionCaption(QString::fromUtf8(kind->actionCaption));
        SetTableName(QStringLiteral("TBLBANKA") + QLatin1String(kind->stem));
        setWindowTitle(QString::fromUtf8(kind->windowCaption));
        SetEditDialogClass(GetDocumentFormClass());
        QString userFieldsSQL, captions, fields;
        QStringList userFields;
        // User fields are optional: if this fails, userFields stays an empty list. Otherwise the
        // names arrive in one string parted by semicolons, so "A;B" becomes two entries.
        if (GetDataMod() && GetUserFieldsSQL(ModulID(), userFieldsSQL, captions, fields)) {
            AddGridColumns(miniGrid, fields, captions);
            userFields = fields.split(QLatin1Char(';'));
        }
        mainQ->SetSQLText(BankaListSQL(*Table(), TableName(), userFieldsSQL, userFields));
    }
    TbaseMiniListForm::FormShow();
}

void TbankaHareketListFrm::NewRecord()
{
    if (TCommonMainForm* main = GetMainForm())
        main->Islemler().YeniIslem(FHareketTip);
}

void TbankaHareketListFrm::CopyRecord()
{
    const QString formClass = GetDocumentFormClass();
    // Covers both an operation with no editor class and a class name that is known here but not
    // registered.
    if (formClass.isEmpty() || !IsFormClassRegistered(formClass)) {
        ShowNotInThisVersion(formClass);
        return;
    }
    // The window has no parent, so the unique_ptr is its sole owner and destroys it on return,
    // even if it turns out not to be a dialog and is not run.
    std::unique_ptr<QWidget> window(CreateFormOfClass(formClass, nullptr));
    // This casts sideways from QWidget to a second base class, hence dynamic_cast. The module has
    // to be set before the dialog runs.
    if (auto* editor = dynamic_cast<TIslemEditor*>(window.get()))
        editor->SetIslemModul(ModulID());
    if (auto* dialog = qobject_cast<QDialog*>(window.get()))
        Presenter().RunDialog(*dialog);
}

// The checks run left to right, so the row's fields are read only when there is a main form and a
// current row; otherwise the result is false.
bool TbankaHareketListFrm::DuzeltIslem()
{
    TCommonMainForm* main = GetMainForm();
    return main && HasRows() &&
           main->Islemler().IslemDuzelt(FHareketTip, mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(),
                                        mainQ->FieldByName(QStringLiteral("BANKAID")).AsInteger());
}

void TbankaHareketListFrm::EditRecord()
{
    DuzeltIslem();
}

void TbankaHareketListFrm::ViewRecord()
{
    // The list is reloaded only when the editor reports true; a false result leaves the rows as
    // they are.
    if (DuzeltIslem())
        ReFreshTables();
}

void TbankaHareketListFrm::DeleteRecord()
{
    TCommonMainForm* main = GetMainForm();
    if (main && HasRows())
        main->Islemler().IslemSil(FHareketTip, mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger());
}

void TbankaHareketListFrm::ReFreshTables()
{
    TbaseMiniListForm::ReFreshTables();
    RefreshHostedList(kHostedLists, edEdit);
}

}  // namespace zd
