/*
 * Moves an employee card between the database and the window. LoadRecord copies the person's
 * trainings and handed-out items into two temporary tables, lets the base dialog load the card,
 * then opens the grids on the copies; until saving, edits in the grids touch only those copies.
 * CheckRecord refuses a card without a name or with an unfit password. SaveRecord writes the card
 * with one generated statement, then replaces the stored child rows by the copies, so it relies on
 * LoadRecord having set both temporary table names.
 */
#include "masterdata/personnel/personeledit.h"

#include "framework/core/passwordhash.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/pictureedit.h"
#include "framework/messages/messages.h"
#include "framework/operations/pickers.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace zd {

namespace {

// One list serves both directions, stored table to work table and back, so a column missing here
// loses its values on the next save. ID is left out because the work table numbers its own rows,
// PERSONELID because the save supplies it.
const QString kEgitimColumns = QStringLiteral("EGITIMADI, BASLANGIC, BITIS, EGITIMVEREN, SAAT");
const QString kZimmetColumns = QStringLiteral("KKEADI, TESLIMTARIHI, KULLANIMSURESI, TALEPTARIHI, MIKTARI");

}  // namespace

void TpersonelEditFrm::FormShow()
{
    TbaseEditDialog::FormShow();
    pages->setCurrentIndex(0);
    kartNoEdit->SetReadOnly(true);
    QStringList departments;
    if (TBaseDataModule* dm = GetDataMod())
        dm->ReadAndFill(QStringLiteral("TBLPERSONEL"), QStringLiteral("DEPARTMAN"), QString(), false, true, QString(),
                        departments);
    {
        // Without the blocker, clear and addItems would signal changes as if the user had made
        // them. The text is taken before clear empties it and put back afterwards, so the card's
        // department stays even if the list lacks it.
        const QSignalBlocker blocker(departmanCB);
        const QString text = departmanCB->currentText();
        departmanCB->clear();
        departmanCB->addItems(departments);
        departmanCB->setEditText(text);
    }
    if (GetDataMod())
        OpenQuerySQL(depoQ, depoQ->SQLText());
    adEdit->setFocus();
}

// --- loading --------------------------------------------------------------------------------

QString TpersonelEditFrm::CreateChildTable(const QString& name, const QString& childTable, const QString& columns)
{
    TQuery structure(&GetDataMod()->conn());
    // The condition is false for every row, so the query yields the columns without data, enough
    // for the builder to copy the structure.
    structure.SetSQLText(QStringLiteral("Select * from ") + childTable + QStringLiteral(" WHERE 1 = 0"));
    structure.Open();
    std::unique_ptr<TBaseTable> builder = CreateTableBuilder();
    builder->CopyFrom(structure);
    // The work copy numbers its own rows, so that its grid can write them back by ID.
    if (PBaseField id = builder->FieldList().FieldByName(QStringLiteral("ID")))
        id->fType = ftAutoInc;
    if (!CreateTempTableFrom(name, *builder, nullptr))
        throw DbError(QStringLiteral("Geçici Tablo Oluşturulamadı"));
    const QString temp = GetTempTableName(name);
    // A new card starts with an empty table; viewing, editing and copying fill it. Copying card 12
    // brings in the rows with PERSONELID 12, and SaveRecord later stores them under KartNo().
    if (!IndexValue().isNull() && EditType() != edAdd)
        GetDataMod()->conn().Execute(QStringLiteral("INSERT INTO ") + temp + u'(' + columns + QStringLiteral(") SELECT ") +
                                         columns + QStringLiteral(" FROM ") + childTable +
                                         QStringLiteral(" WHERE PERSONELID = :KARTNO"),
                                     {{QStringLiteral("KARTNO"), IndexValue().toInt()}});
    return temp;
}

void TpersonelEditFrm::LoadRecord()
{
    if (!GetDataMod() || !Table() || EditType() == edUnknown)
        return;
    FEgitimTempTable = CreateChildTable(QStringLiteral("PersonelEgitim"), QStringLiteral("TBLPERSONELEGITIM"), kEgitimColumns);
    FZimmetTempTable = CreateChildTable(QStringLiteral("PersonelZimmet"), QStringLiteral("TBLPERSONELZIMMET"), kZimmetColumns);
    egitimQ->SetUpdateTableName(FEgitimTempTable);
    zimmetQ->SetUpdateTableName(FZimmetTempTable);
    // Taken before the base call, which can change EditType(), as the check after it shows.
    const bool adding = EditType() == edAdd;
    TbaseEditDialog::LoadRecord();
    if (EditType() == edUnknown || !mainQ->Active())
        return;
    if (adding) {
        SetField(QStringLiteral("DELETED"), 0);
        SetField(QStringLiteral("AKTIF"), 1);
        SetField(QStringLiteral("CINSIYET"), QStringLiteral("Erkek"));
        SetField(QStringLiteral("MEDENIHAL"), QStringLiteral("Bekar"));
        SetField(QStringLiteral("MAASTIPI"), 0);
        // A card without a type would be in no list nor picker.
        SetField(QStringLiteral("PERSONELTIP"), 0);
    }
    OpenQuerySQL(egitimQ, QStringLiteral("Select * from ") + FEgitimTempTable);
    OpenQuerySQL(zimmetQ, QStringLiteral("Select * from ") + FZimmetTempTable);
    // Removes what was typed for an earlier card; left standing, it would be saved as this one's
    // password.
    passwordEdit->clear();
    LoadImageField(mainQ->FieldByName(QStringLiteral("RESIM")), *cxImage1);
    cxImage1->SetReadOnly(EditType() == edView);
    mainQ->FieldByName(QStringLiteral("KARTNO")).SetDisplayFormat(QStringLiteral("#,#0"));
    for (const char* money : {"MAAS", "AILEGECIMINDIRIMI"})
        mainQ->FieldByName(QLatin1String(money)).SetDisplayFormat(QStringLiteral("#,#0.#0"));
}

// --- checking and saving ---------------------------------------------------------------------

bool TpersonelEditFrm::CheckRecord()
{
    if (!mainQ->Active())
        return false;
    if (mainQ->FieldByName(QStringLiteral("AD")).AsString().trimmed().isEmpty()) {
        ShowErrorBox(QStringLiteral("Hatalı Giriş"), QStringLiteral("Personel Adı Boş Olamaz.\r\n\r\nLütfen kontrol edin\r\n"));
        adEdit->setFocus();
        return false;
    }
    // An empty box means keep the stored password, so it is not put to PasswordRefusal. Any text
    // that returns is the message shown.
    const QString refusal = passwordEdit->text().isEmpty() ? QString() : PasswordRefusal(passwordEdit->text());
    if (!refusal.isEmpty()) {
        ShowErrorBox(QStringLiteral("Hatalı Giriş"), refusal);
        passwordEdit->setFocus();
        return false;
    }
    return true;
}

QString TpersonelEditFrm::StoredPassword() const
{
    const QString typed = passwordEdit->text();
    if (typed.isEmpty())
        return mainQ->FieldByName(QStringLiteral("PASSWORD")).AsString();
    const QString hash = HashPassword(typed);
    // An empty hash counts as a failure. Raising here keeps SaveRecord from storing a null
    // password in its place.
    if (hash.isEmpty())
        throw DbError(QStringLiteral("Şifre saklanamadı"));
    return hash;
}

// Deleting first makes the stored rows equal to the work table whatever was done in the grid: with
// 3 rows stored, 1 removed and 2 added, 3 are deleted and 4 inserted. KARTNO is selected as a
// constant to give each row its owner.
void TpersonelEditFrm::RewriteChildRows(const QString& childTable, const QString& tempTable, const QString& columns)
{
    Connection& conn = GetDataMod()->conn();
    const SqlParams card{{QStringLiteral("KARTNO"), KartNo()}};
    conn.Execute(QStringLiteral("Delete from ") + childTable + QStringLiteral(" WHERE PERSONELID = :KARTNO"), card);
    conn.Execute(QStringLiteral("INSERT INTO ") + childTable + QStringLiteral("(PERSONELID, ") + columns +
                     QStringLiteral(") SELECT :KARTNO, ") + columns + QStringLiteral(" FROM ") + tempTable,
                 card);
}

void TpersonelEditFrm::SaveRecord()
{
    TBaseDataModule* dm = GetDataMod();
    const bool insert = EditType() == edAdd || EditType() == edCopy;
    if (!dm || !Table() || !mainQ->Active() || (!insert && EditType() != edEdit))
        return;
    // A row still being edited is not yet in the work table, and RewriteChildRows, which reads
    // that table by SQL, would miss it.
    for (TQuery* child : {egitimQ, zimmetQ})
        if (child->Active() && child->State() != dsBrowse)
            child->Post();
    if (UserFieldsShown())
        SaveUserFields(ModulID(), QStringLiteral("KARTNO"), *userFieldGrid, userFieldQ, KartNo());

    TBaseTable& table = *Table();
    table.UseStoredTable(TableName());
    // Both columns are taken out of the generated list and added again as parameters, because
    // their values are worked out here rather than copied from mainQ.
    DisableTableField(QStringLiteral("RESIM"));
    DisableTableField(QStringLiteral("PASSWORD"));
    const QString password = StoredPassword();
    if (insert)
        table.InsertSQL(*mainQ, QStringLiteral("RESIM, PASSWORD"), QStringLiteral(":RESIM, :PASSWORD"));
    else
        table.UpdateSQL(*mainQ, QStringLiteral("KARTNO = ") + QString::number(IndexValue().toInt()),
                        QStringLiteral("RESIM = :RESIM, PASSWORD = :PASSWORD"));
    exQ->SetSQLText(table.Text());
    // Without a picture the parameter is a null that still carries the byte array type, so the
    // column is emptied.
    exQ->ParamByName(QStringLiteral("RESIM")) = cxImage1->HasPicture() ? QVariant(PictureToBytes(cxImage1))
                                                                      : QVariant(QMetaType(QMetaType::QByteArray));
    exQ->ParamByName(QStringLiteral("PASSWORD")) = password.isEmpty() ? QVariant() : QVariant(password);
    exQ->ExecSQL();
    RewriteChildRows(QStringLiteral("TBLPERSONELEGITIM"), FEgitimTempTable, kEgitimColumns);
    RewriteChildRows(QStringLiteral("TBLPERSONELZIMMET"), FZimmetTempTable, kZimmetColumns);
    SaveLog();
}

// keyValue is left untouched when nobody is chosen.
bool TpersonelEditFrm::SelectOldRecord(QVariant& keyValue)
{
    TSelectID personel;
    if (!SelectPersonel(QString(), personel, false))
        return false;
    keyValue = personel.ID;
    return true;
}

// --- the picture ---------------------------------------------------------------------------------

void TpersonelEditFrm::cxImage1DblClick()
{
    if (!cxImage1->ReadOnly())
        LoadPicture(QString());
}

// The picture goes only into the control; the database gets it when SaveRecord reads cxImage1.
void TpersonelEditFrm::LoadPicture(const QString& fileName)
{
    ChoosePicture(*cxImage1, QStringLiteral("Resim Dosyaları(*.jpg;*.jpeg;*.bmp;*.png;*.gif)|*.jpg;*.jpeg;*.bmp;*.png;*.gif"),
                  fileName);
}

}  // namespace zd
