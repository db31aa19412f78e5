#pragma once

#include "masterdata/sqlbase/cardeditdialog.h"

class QLineEdit;

namespace zd {

class TPictureEdit;
class TcxDBCalcEdit;
class TcxDBComboBox;
class TcxDBImageComboBox;
class TcxDBLookupComboBox;
class TcxDBTextEdit;

// "Personel Kartı": one employee card with its trainings and the items handed to the
// person, the two lists edited in work tables of the dialog and rewritten on save. The
// password box never shows what is stored: left empty, the stored password stays; a typed
// one is stored as its hash.
//
// The salesman card derives from this editor: it keeps SetEditMode, CheckRecord and
// SelectOldRecord and every named control below, and may replace LoadRecord and SaveRecord.
class TpersonelEditFrm : public TcardEditDialog {
    Q_OBJECT
public:
    explicit TpersonelEditFrm(QWidget* parent = nullptr);
    ~TpersonelEditFrm() override;

    const QString& EgitimTempTableName() const { return FEgitimTempTable; }
    const QString& ZimmetTempTableName() const { return FZimmetTempTable; }

    void SetEditMode(bool editable) override;
    void LoadRecord() override;
    void SaveRecord() override;
    bool CheckRecord() override;
    bool SelectOldRecord(QVariant& keyValue) override;

    void cxImage1DblClick();
    void LoadPicture(const QString& fileName);

    TQuery* depoQ;
    TQuery* egitimQ;
    TQuery* zimmetQ;
    TcxDBTextEdit* adEdit;
    TcxDBTextEdit* soyadEdit;
    TcxDBTextEdit* kartNoEdit;
    TcxDBComboBox* departmanCB;
    TcxDBImageComboBox* maasTipiCB;
    TcxDBCalcEdit* maasEdit;
    TcxDBTextEdit* kullaniciAdiEdit;
    QLineEdit* passwordEdit;
    TcxDBLookupComboBox* depoCB;
    TcxDBImageComboBox* personelTipCB;
    TcxDBCalcEdit* aileGecimEdit;
    TcxGrid* egitimGrid;
    TcxGrid* zimmetGrid;
    TPictureEdit* cxImage1;

protected:
    void FormShow() override;

private:
    void BuildHeader(QWidget* parent) override;
    void BuildPages() override;
    // A work table of the child table's columns, filled with the card's rows unless new.
    QString CreateChildTable(const QString& name, const QString& childTable, const QString& columns);
    void RewriteChildRows(const QString& childTable, const QString& tempTable, const QString& columns);
    QString StoredPassword() const;

    QString FEgitimTempTable;
    QString FZimmetTempTable;
};

}  // namespace zd
