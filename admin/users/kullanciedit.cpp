/*
 * Edits one row of TBLKULLANICILAR together with that user's module rights. LoadRecord copies both
 * into two work tables and opens mainQ and yetkiQ over them, the controls and buttons change the
 * copies, CheckRecord judges the input and SaveRecord writes the result to the stored tables. The
 * password goes another way: its box is bound to no field, and PassToStore combines the typed text
 * with FKeptPass, which LoadRecord fills. Loading therefore has to come first; checking and saving
 * give up while mainQ is not active.
 */
#include "admin/users/kullanciedit.h"

#include "admin/users/rightsgrid.h"
#include "admin/users/userstore.h"
#include "framework/data/basedatamod.h"
#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

constexpr int kUserImage = 125;
const QString kUserWorkTable = QStringLiteral("EditTempTable");
const QString kRightsWorkTable = QStringLiteral("YetkiTempTable");
// ID is left out, so a row copied into the work table gets a number of its own there and a copied
// user gets a new one in TBLKULLANICILAR. The insert in SaveRecord lists its values in this same
// order; a column added here needs its place there too.
const QString kUserColumns =
    QStringLiteral("USERNAME, PASS, FULLNAME, CARIISLEM, CARIOZELKOD, CARIOKDEGER, GERIYEDONUKISLEM");

TcxDBTextEdit* BoundEdit(QWidget* parent, TQuery* query, const char* name, const char* field)
{
    return CreateBoundControl<TcxDBTextEdit>(parent, query, QLatin1String(name), QLatin1String(field));
}

TcxDBImageComboBox* BoundChoice(QWidget* parent, TQuery* query, const char* name, const char* field,
                                const QList<std::pair<QString, int>>& items)
{
    auto* box = CreateBoundControl<TcxDBImageComboBox>(parent, query, QLatin1String(name), QLatin1String(field));
    // The field stores the number and the box shows its caption: a CARIISLEM of 0 reads "Göremez".
    for (const auto& [caption, value] : items)
        box->AddItem(TcxImageComboBoxItem{caption, value, -1});
    return box;
}

}  // namespace

TkullanciEditFrm::TkullanciEditFrm(QWidget* parent)
    : TbaseEditDialog(parent), yetkiQ(new TQuery(nullptr, this)),
      adiSoyadiEdit(BoundEdit(ClientArea(), mainQ, "adiSoyadiEdit", "FULLNAME")),
      kullaniciAdiEdit(BoundEdit(ClientArea(), mainQ, "kullaniciAdiEdit", "USERNAME")),
      sifreEdit(new QLineEdit(ClientArea())),
      cariOzelKodCB(BoundChoice(ClientArea(), mainQ, "cariOzelKodCB", "CARIOZELKOD",
                                {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}})),
      cariOkDegerEdit(BoundEdit(ClientArea(), mainQ, "cariOkDegerEdit", "CARIOKDEGER")),
      cariIslemCB(BoundChoice(ClientArea(), mainQ, "cariIslemCB", "CARIISLEM",
                              {{QStringLiteral("Görür"), 1}, {QStringLiteral("Göremez"), 0}})),
      geriyeDonukCB(BoundChoice(ClientArea(), mainQ, "geriyeDonukCB", "GERIYEDONUKISLEM",
                                {{QStringLiteral("YAPABİLİR"), 1}, {QStringLiteral("YAPAMAZ"), 0}})),
      yetkiGrid(new TcxGrid(ClientArea())),
      hepsiniSecBtn(new QPushButton(QStringLiteral("Hepsini Seç"), ClientArea())),
      hepsiniBosaltBtn(new QPushButton(QStringLiteral("Hepsini Boşalt"), ClientArea()))
{
    setObjectName(QStringLiteral("kullanciEditFrm"));
    setWindowTitle(QStringLiteral("Kullanıcı Bilgileri/Yetkileri"));
    myPanel->SetHeader(QStringLiteral("Kullanıcı Bilgileri/Yetkileri"));
    myPanel->SetRemark(QStringLiteral("Kullanıcı Görme, Ekleme, Silme, Düzeltme Yetkileri"));
    SetHeaderImageIndex(kUserImage);
    SetTableName(QStringLiteral("TBLKULLANICILAR"));
    SetIndexField(QStringLiteral("ID"));
    yetkiQ->setObjectName(QStringLiteral("yetkiQ"));
    // This is the work table's own number, created in LoadRecord, not a key of TBLYETKILER.
    yetkiQ->SetKeyFields(QStringLiteral("ID"));
    kullaniciAdiEdit->SetUpperCase(true);
    sifreEdit->setObjectName(QStringLiteral("sifreEdit"));
    sifreEdit->setEchoMode(QLineEdit::Password);
    // An empty box is accepted for an edited or copied user, whose FKeptPass is filled. A new user
    // has nothing to keep, so CheckRecord refuses him without a typed password.
    sifreEdit->setPlaceholderText(QStringLiteral("Boş bırakılırsa şifre değişmez"));
    yetkiGrid->setObjectName(QStringLiteral("yetkiGrid"));
    // The dataset has to be set before the columns are added: AddRightsColumns connects the module
    // captions to the dataset it finds in the grid at that moment.
    yetkiGrid->SetDataSet(yetkiQ);
    AddRightsColumns(*yetkiGrid);
    hepsiniSecBtn->setObjectName(QStringLiteral("hepsiniSecBtn"));
    hepsiniBosaltBtn->setObjectName(QStringLiteral("hepsiniBosaltBtn"));
    // A push button in a dialog is an auto default one unless told otherwise, so Enter in an edit
    // could press one of these and overwrite all the rights.
    for (QPushButton* button : {hepsiniSecBtn, hepsiniBosaltBtn})
        button->setAutoDefault(false);
    connect(hepsiniSecBtn, &QPushButton::clicked, this, [this] { SetAllRights(RightAll); });
    connect(hepsiniBosaltBtn, &QPushButton::clicked, this, [this] { SetAllRights(0); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Adı Soyadı"), adiSoyadiEdit);
    form->addRow(QStringLiteral("Kullanıcı Adı"), kullaniciAdiEdit);
    form->addRow(QStringLiteral("Şifre"), sifreEdit);
    auto* filter = new QHBoxLayout;
    filter->addWidget(cariOzelKodCB);
    filter->addWidget(new QLabel(QStringLiteral("="), ClientArea()));
    filter->addWidget(cariOkDegerEdit, 1);
    filter->addWidget(new QLabel(QStringLiteral("olan Carileri"), ClientArea()));
    filter->addWidget(cariIslemCB);
    form->addRow(QStringLiteral("Cari Özel Kod"), filter);
    form->addRow(QStringLiteral("Geriye Dönük İşlem"), geriyeDonukCB);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(hepsiniSecBtn);
    buttons->addWidget(hepsiniBosaltBtn);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addLayout(form);
    layout->addWidget(yetkiGrid, 1);
    layout->addLayout(buttons);
    resize(700, 620);
}

// Gives the table name to use in SQL. The key has to be the one CreateTempTableFrom got in
// LoadRecord, or the statements would miss the work table; RightsTable follows the same rule.
QString TkullanciEditFrm::UserTable()
{
    return GetTempTableName(kUserWorkTable);
}

QString TkullanciEditFrm::RightsTable()
{
    return GetTempTableName(kRightsWorkTable);
}

// Builds both work tables anew, fills them from the stored user or with the values of a new one,
// and opens the two queries on them. Without a data module, a table builder or a known edit type
// it returns with nothing loaded. A failure to create a table or to find the user is thrown as
// DbError.
void TkullanciEditFrm::LoadRecord()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !Table() || EditType() == edUnknown)
        return;
    Connection& conn = dm->conn();
    TBaseTable& userBuilder = *Table();
    // The select serves to give the builder the columns of the stored table, so the work table
    // follows its structure; a single row is enough for that. mainQ is closed afterwards because
    // it is reopened on the work table below.
    OpenQuerySQL(mainQ, userBuilder.LimitedSelect(QStringLiteral("Select * from TBLKULLANICILAR"), 1));
    userBuilder.CopyFrom(*mainQ);
    mainQ->Close();
    // The inserts below name no ID, so the work table has to number its rows itself.
    if (PBaseField id = userBuilder.FieldList().FieldByName(QStringLiteral("ID")))
        id->fType = ftAutoInc;
    if (!CreateTempTableFrom(kUserWorkTable, userBuilder, nullptr))
        throw DbError(QStringLiteral("Geçici Tablo Oluşturulamadı"));
    const std::unique_ptr<TBaseTable> rightsBuilder = CreateTableBuilder();
    rightsBuilder->FieldList().AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
    rightsBuilder->FieldList().AddField(QStringLiteral("MODULID"), ftInteger, fkData, 0, 0, QString(), true, true);
    rightsBuilder->FieldList().AddField(QStringLiteral("YETKI"), ftInteger, fkData, 0, 0, QString(), true, true);
    if (!CreateTempTableFrom(kRightsWorkTable, *rightsBuilder, nullptr))
        throw DbError(QStringLiteral("Geçici Tablo Oluşturulamadı"));

    const QString users = UserTable();
    const QString rights = RightsTable();
    // Stays empty for a new user, which makes each module of the catalogue a missing one further
    // down.
    QList<int> present;
    if (EditType() == edAdd) {
        // The number 1 selects "Görür" in cariIslemCB and "1" in cariOzelKodCB. PASS starts empty,
        // which is what makes CheckRecord insist on a typed password.
        conn.Execute(QStringLiteral("INSERT INTO ") + users +
                     QStringLiteral("(USERNAME, PASS, FULLNAME, CARIISLEM, CARIOZELKOD)  SELECT '', '', 'Yeni Kullanıcı', 1, 1"));
    } else {
        // Editing, viewing and copying all start from the stored user; they part ways in
        // SaveRecord, where a copy is inserted under a new number.
        const SqlParams id{{QStringLiteral("ID"), IndexValue().toInt()}};
        conn.Execute(QStringLiteral("INSERT INTO ") + users + u'(' + kUserColumns + QStringLiteral(")  SELECT ") +
                         kUserColumns + QStringLiteral(" FROM TBLKULLANICILAR WHERE ID = :ID"),
                     id);
        conn.Execute(QStringLiteral("INSERT INTO ") + rights +
                         QStringLiteral("(MODULID, YETKI)  SELECT MODULID, YETKI FROM TBLYETKILER WHERE USERID = :ID"),
                     id);
        for (const QVariantList& row :
             conn.Fetch(QStringLiteral("Select MODULID from ") + rights + QStringLiteral(" ORDER BY MODULID")).rows)
            present << row.value(0).toInt();
    }
    // Modules without a stored right get a row with YETKI 0, so they can be ticked in the grid.
    // With 91 modules in the catalogue and rights stored for 5 and 120, 90 rows are added and the
    // grid shows 92, since 120 lies outside the catalogue and its row is kept.
    QList<QVariantList> missing;
    for (int modul : MissingRightsModules(present))
        missing << QVariantList{modul};
    conn.ExecuteArray(QStringLiteral("INSERT INTO ") + rights + QStringLiteral("(MODULID, YETKI) VALUES(:MODULID, 0)"),
                      missing);

    OpenQuerySQL(mainQ, QStringLiteral("Select * from ") + users);
    // A user deleted meanwhile is not edited as an empty row.
    if (mainQ->IsEmpty())
        throw DbError(QStringLiteral("Kullanıcı bulunamadı: %1").arg(IndexValue().toString()));
    // Read before anything can be typed, as CheckRecord and SaveRecord fall back on it when the
    // password box is blank. The box is then emptied, so text from an earlier load cannot pass for
    // a new password.
    FKeptPass = mainQ->FieldByName(QStringLiteral("PASS")).AsString();
    sifreEdit->clear();
    // A viewed record stays in browse state; the other types go straight into editing, so the
    // bound controls accept input.
    if (EditType() != edView)
        mainQ->Edit();
    OpenQuerySQL(yetkiQ, QStringLiteral("Select ID, MODULID, YETKI FROM ") + rights + QStringLiteral(" ORDER BY MODULID"));
}

// The password box, the rights grid and the two buttons are not bound to mainQ, so their mode is
// set here; the rest is left to the base class. Read only has to cover the buttons too, since
// SetAllRights does not look at the edit type.
void TkullanciEditFrm::SetComponentEditMode(QObject* component, bool editable)
{
    if (component == sifreEdit)
        sifreEdit->setReadOnly(!editable);
    else if (component == yetkiGrid)
        yetkiGrid->SetEditable(editable);
    else if (component == hepsiniSecBtn || component == hepsiniBosaltBtn)
        static_cast<QPushButton*>(component)->setEnabled(editable);
    else
        TbaseEditDialog::SetComponentEditMode(component, editable);
}

// Writes one value to all rows of the work table with a single statement, hence no WHERE.
// TBLYETKILER stays as it was until SaveRecord runs, so cancelling the dialog drops the change.
void TkullanciEditFrm::SetAllRights(int yetki)
{
    if (!yetkiQ->Active() || !GetDataMod())
        return;
    // A row still being edited is posted first; otherwise its old value could be written over the
    // new one later.
    if (yetkiQ->State() != dsBrowse)
        yetkiQ->Post();
    GetDataMod()->conn().Execute(QStringLiteral("UPDATE ") + RightsTable() + QStringLiteral(" SET YETKI = ") +
                                 QString::number(yetki));
    // The UPDATE went past the query, which would go on showing the old bits without this.
    yetkiQ->Refresh();
}

// Puts name and password through the same StoredUserName and PassToStore calls as SaveRecord, so
// what is judged is what will be stored. False comes back after a message box, or silently when
// nothing is loaded.
bool TkullanciEditFrm::CheckRecord()
{
    if (!mainQ->Active() || !GetDataMod())
        return false;
    const QString name = StoredUserName(mainQ->FieldByName(QStringLiteral("USERNAME")).AsString());
    // Blank text counts as not typed: "   " becomes a null string and the kept password is used.
    // Other text is passed on untrimmed, so spaces around or inside a password belong to it.
    const QString pass = PassToStore(sifreEdit->text().trimmed().isEmpty() ? QString() : sifreEdit->text(), FKeptPass);
    if (name.isEmpty() || pass.trimmed().isEmpty()) {
        ShowErrorBox(QStringLiteral("Hatalı İşlem"), QStringLiteral("Kullanıcı Adı / Şifresi Boş Olamaz"));
        return false;
    }
    // An edited user's own ID goes along so that his unchanged name is not taken for a duplicate.
    // New and copied users pass a null value, which makes a copy left with its source's name a
    // refused one.
    const QVariant self = EditType() == edEdit ? QVariant(IndexValue().toInt()) : QVariant();
    if (UserNameTaken(GetDataMod()->conn(), name, self)) {
        ShowErrorBox(QStringLiteral("Hatalı İşlem"),
                     QStringLiteral("\"%1\" Kullanıcı Adı Başka Bir Kullanıcıda Kayıtlı").arg(name));
        return false;
    }
    return true;
}

// Updates the user for edEdit, inserts one for edAdd and edCopy, then replaces the rights with the
// rows of the work table. It neither begins nor commits a transaction and catches nothing: an
// error has to reach the caller, so that the user row is undone along with the rights.
void TkullanciEditFrm::SaveRecord()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !mainQ->Active() || EditType() == edView || EditType() == edUnknown)
        return;
    // ReplaceUserRights is given the work table by name, so a change still held in the query's
    // edit state has to be posted before it.
    if (yetkiQ->Active() && yetkiQ->State() != dsBrowse)
        yetkiQ->Post();
    Connection& conn = dm->conn();
    const auto value = [this](const char* field) { return mainQ->FieldByName(QLatin1String(field)).Value(); };
    const QString typed = sifreEdit->text().trimmed().isEmpty() ? QString() : sifreEdit->text();
    SqlParams user{{QStringLiteral("USERNAME"), StoredUserName(value("USERNAME").toString())},
                   {QStringLiteral("PASS"), PassToStore(typed, FKeptPass)},
                   {QStringLiteral("FULLNAME"), value("FULLNAME")},
                   {QStringLiteral("CARIISLEM"), value("CARIISLEM")},
                   {QStringLiteral("CARIOZELKOD"), value("CARIOZELKOD")},
                   {QStringLiteral("CARIOKDEGER"), value("CARIOKDEGER")},
                   {QStringLiteral("GERIYEDONUKISLEM"), value("GERIYEDONUKISLEM")}};
    int id = 0;
    if (EditType() == edEdit) {
        id = IndexValue().toInt();
        user << SqlParam{QStringLiteral("ID"), id};
        conn.Execute(QStringLiteral("UPDATE TBLKULLANICILAR SET USERNAME = :USERNAME, PASS = :PASS, FULLNAME = :FULLNAME, "
                                    "CARIISLEM = :CARIISLEM, CARIOZELKOD = :CARIOZELKOD, CARIOKDEGER = :CARIOKDEGER, "
                                    "GERIYEDONUKISLEM = :GERIYEDONUKISLEM WHERE ID = :ID"),
                     user);
    } else {
        conn.Execute(QStringLiteral("INSERT INTO TBLKULLANICILAR(") + kUserColumns +
                         QStringLiteral(") VALUES(:USERNAME, :PASS, :FULLNAME, :CARIISLEM, :CARIOZELKOD, :CARIOKDEGER, "
                                        ":GERIYEDONUKISLEM)"),
                     user);
        // Has to be read before the rights are inserted, as those inserts can change the
        // connection's last number.
        id = int(conn.LastInsertId());
        if (id <= 0)
            throw DbError(QStringLiteral("Yeni kullanıcının numarası alınamadı"));
    }
    // Comes after the user row because a new user's rights need the number just given to him.
    ReplaceUserRights(conn, id, RightsTable());
    SaveLog();
}

}  // namespace zd
