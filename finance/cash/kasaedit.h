#pragma once

#include "framework/forms/baseeditdialog.h"

namespace zd {

class TcxDBImageComboBox;
class TcxDBTextEdit;

// A card of a table keyed by its ID alone whose name must be filled: the audit row names
// the card's own ID, for a new card the one its insert made.
class TkasaKartEditFrm : public TbaseEditDialog {
    Q_OBJECT
public:
    TkasaKartEditFrm(const QString& table, int modul, const QString& nameField, QWidget* parent);

    void LoadRecord() override;
    void OpenQueries() override {}
    void SaveLog() override;
    bool CheckRecord() override;

protected:
    // The values a new card starts with.
    virtual void NewRecordValues() {}
    void mainDSDataChange();

private:
    bool NameFilled() const;

    QString FNameField;
};

// "Kasa Bilgileri": one cash box.
class TkasaEditFrm : public TkasaKartEditFrm {
    Q_OBJECT
public:
    explicit TkasaEditFrm(QWidget* parent = nullptr);

    TcxDBTextEdit* kasaAdiEdit;
    TcxDBTextEdit* aciklamaEdit;
};

// "İşlem Detayları": one kind of manual cash movement, income or expense; a new kind is
// an expense.
class TkasaIslemEditFrm : public TkasaKartEditFrm {
    Q_OBJECT
public:
    explicit TkasaIslemEditFrm(QWidget* parent = nullptr);

    TcxDBImageComboBox* tipCB;
    TcxDBTextEdit* islemAdiEdit;

protected:
    void NewRecordValues() override;
};

}  // namespace zd
