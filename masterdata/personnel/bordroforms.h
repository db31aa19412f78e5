#pragma once

#include "framework/forms/minidialog.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace zd {

class TQuery;
class TcxGrid;

// The personnel list, the personnel summary or (with cash true) the cash operations list,
// whichever the main window hosts, reads its rows again after a posting.
void RefreshPersonnelHost(bool cash);

// "Çalışma Saatleri": a day's working time of every live person, saved for the day.
class TperCalismaaatleriFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TperCalismaaatleriFrm(QWidget* parent = nullptr);
    ~TperCalismaaatleriFrm() override;
    void cxButton1Click();  // "Listele"
    void cxButton2Click();  // "Değişikliği Kaydet"

    QDateEdit* tarihEdit;
    TQuery* personelQ;
    TQuery* calismaQ;
    TcxGrid* calismaGrid;

protected:
    void FormShow() override;
    void cmdOKExecute() override { accept(); }

private:
    QString FTable;
};

// "Maaş Bordrosu": a month's working hours as salary rows, posted to the staff ledger.
class TmaasBordrosuFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TmaasBordrosuFrm(QWidget* parent = nullptr);
    ~TmaasBordrosuFrm() override;
    void cxButton1Click();  // "Listele"
    bool cxButton2Click();  // "Kaydet"

    QComboBox* ayCombo;
    QPushButton* listeleButton;
    QPushButton* kaydetButton;
    TQuery* maasQ;
    TcxGrid* maasGrid;

protected:
    void FormShow() override;
    void cmdOKExecute() override { accept(); }

private:
    int Month() const;
    QString FTable;
};

// "Maaş Ödemesi": pays what the ledger owes each person, the amounts editable first.
class TmaasOdemeFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TmaasOdemeFrm(QWidget* parent = nullptr);
    ~TmaasOdemeFrm() override;

    TQuery* odemeQ;
    TcxGrid* odemeGrid;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    QString FTable;
};

// "Personel Avans Ödemesi": an advance to a live active person.
class TpersonelAvansFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TpersonelAvansFrm(QWidget* parent = nullptr);

    QComboBox* perLCB;
    QDoubleSpinBox* avansEdit;
    QLineEdit* aciklamaEdit;
    QDateEdit* tarihEdit;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
};

enum TPersonelIslemType { pitRapor, pitYillikIzin };

// A person's sick report or annual leave with its start and end.
class TpersonelIzinRaporFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TpersonelIzinRaporFrm(QWidget* parent = nullptr);
    TPersonelIslemType IslemTip() const { return FIslemTip; }
    void SetIslemTip(TPersonelIslemType tip) { FIslemTip = tip; }

    QComboBox* perLCB;
    QDateEdit* baslamaEdit;
    QDateEdit* bitisEdit;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    TPersonelIslemType FIslemTip = pitYillikIzin;
};

}  // namespace zd
