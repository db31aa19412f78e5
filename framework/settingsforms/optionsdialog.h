#pragma once

#include "framework/forms/minidialog.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

namespace zd {

class TcxButtonEdit;
class TcxGrid;
class TQuery;

// The program's own options of the options file, page by page, and the document-number
// prefixes of the period database, edited in the grid row by row.
class TZDOptionsFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TZDOptionsFrm(QWidget* parent = nullptr);
    ~TZDOptionsFrm() override;

    virtual void LoadOptions();
    // False, with the field named in a message box and nothing written, when a text box
    // holds a value the program could not read.
    virtual bool SaveOptions();

    QTabWidget* pages;
    QComboBox* olangs;
    QComboBox* oRibbon;
    TcxButtonEdit* oUserMenuFile;
    QComboBox* oPB;
    QTimeEdit* calismaSaat;
    QSpinBox* ayGunu;
    TcxGrid* belgeBaslik;
    TQuery* belgeBaslikQ;
    QCheckBox* CheckBox(const QString& name) const { return FChecks.value(name); }
    QLineEdit* TextBox(const QString& name) const { return FTexts.value(name); }

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    void oUserMenuFilePropertiesButtonClick(int index);

private:
    QWidget* Page(const QString& caption);
    void CheckBelgeBaslikRow();
    void FillLanguages(const QString& current);

    QHash<QString, QCheckBox*> FChecks;
    QHash<QString, QLineEdit*> FTexts;
    QHash<QString, QWidget*> FPages;
};

}  // namespace zd
