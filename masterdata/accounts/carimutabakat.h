#pragma once

#include "framework/forms/minidialog.h"
#include "framework/operations/selectrecords.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace zd {

// The dialogs that print one account's document from a layout of the report folder: the
// account is chosen in the "Cari Kart" box, OK hands the layout its variables and shows it
// (or, with Ctrl, Shift and Alt held and a designer installed, designs it).
class TcariRaporDialog : public TminiDialog {
    Q_OBJECT
public:
    explicit TcariRaporDialog(QWidget* parent = nullptr);

    int FCariKart = 0;
    TSelectCari FCariData;

    QLineEdit* cariKartEdit;
    // The account picker into FCariData.
    virtual void SelectCariKart();
    // Loads the layout, sets its variables and previews it; false when nothing was shown.
    bool PrintLayout();

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    // The layout's file name in the report folder.
    virtual QString LayoutName() const = 0;
    virtual void SetVariables() = 0;
    // Whether the document may be printed; says why not itself.
    virtual bool MayPrint() { return true; }
    QWidget* FieldsArea() const { return m_fields; }

private:
    QWidget* m_fields;
};

// "Hesap Mutabakatı": the account's reconciliation letter at a date.
class TcariMutabakatFrm : public TcariRaporDialog {
    Q_OBJECT
public:
    explicit TcariMutabakatFrm(QWidget* parent = nullptr);

    QDate FTarih;  // null: today
    QDateEdit* tarihEdit;

protected:
    void FormShow() override;
    QString LayoutName() const override;
    void SetVariables() override;
};

// "BA - BS Formu": the monthly BA/BS reconciliation form, printed only when the account's
// purchases or sales of the month reach [GENEL] BABSTUTARI.
class TbabsFrm : public TcariRaporDialog {
    Q_OBJECT
public:
    explicit TbabsFrm(QWidget* parent = nullptr);

    QSpinBox* yilEdit;
    QComboBox* ayCombo;

    // The threshold in lira; raises EConvertError for a text that is not a number.
    static double BabsTutari();
    // The month's net purchases (ALACAKLI) and sales (BORCLU) in lira over every rate group.
    static std::pair<double, double> BabsToplamlari(int ay, int yil, int kartNo);

protected:
    void FormShow() override;
    QString LayoutName() const override;
    void SetVariables() override;
    bool MayPrint() override;
};

// The month names the form prints, "OCAK" to "ARALIK".
const QStringList& AyAdlari();

void ShowCariMutabakat(int kartNo, const QDate& tarih);
void ShowBabs(int kartNo);

}  // namespace zd
