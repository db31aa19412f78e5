#pragma once

#include "framework/forms/minidialog.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPrinter;
class QSpinBox;
class QTimeEdit;

namespace zd {

class TFormWorkTable;
class TQuery;

// Labels for stock units: units are collected by barcode, by picking or by a changed
// price, each with its count, and printed through a label layout on the chosen printer.
class TetiketYazdirfrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TetiketYazdirfrm(QWidget* parent = nullptr);
    ~TetiketYazdirfrm() override;

    // The stored printer when it is installed, else the current one.
    static QString SecilenYazici(const QStringList& installed, const QString& stored, const QString& current);

    QString EtiketTable() const;
    QString FeedTable() const;
    // Adds the unit of the barcode box and empties the box; the focus stays there.
    void BarkodEkle();
    void StokSec();
    void FiyatDegisenler();
    void HepsiniTemizle();
    void SecilenleriTemizle();
    // The print feed made again from the rows and their counts.
    bool BuildFeed();
    // Stores the choices, loads the layout and prints it on the printer given; false when
    // nothing was printed.
    bool Yazdir(QPrinter& printer);
    void Dizayn();

    QLineEdit* barkodEdit;
    QSpinBox* adet;
    QDateEdit* skTarih;
    QLineEdit* etiketDizayn;
    QComboBox* etiketYazici;
    QPushButton* dsgBtn;
    QPushButton* stokSecBtn;
    QPushButton* fiyatDegisenBtn;
    QPushButton* hepsiniTemizleBtn;
    QPushButton* secilenleriTemizleBtn;
    TQuery* stokQ;
    TcxGrid* cxGrid1;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    bool Run(const std::function<void()>& step);
    bool LoadLayout();
    void SelectLayoutFile();

    std::unique_ptr<TFormWorkTable> FEtiketStok;
    std::unique_ptr<TFormWorkTable> FStoklar;
};

// The cards whose chosen sale price changed in a time window; OK returns the chosen ones.
class TfiyatDegisenUrunSecFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TfiyatDegisenUrunSecFrm(QWidget* parent = nullptr);
    ~TfiyatDegisenUrunSecFrm() override;

    QString FiyatTable() const;
    void Listele();
    void SecimYap(bool sec);
    // The card numbers of the chosen rows joined by ",".
    QString Secilenler();

    QComboBox* fiyatGrubu;
    QDateEdit* ilkTarih;
    QTimeEdit* ilkSaat;
    QDateEdit* sonTarih;
    QTimeEdit* sonSaat;
    QPushButton* listeleBtn;
    QPushButton* hepsiniSecBtn;
    QPushButton* hepsiniCikartBtn;
    TQuery* fiyatQ;
    TcxGrid* cxGrid1;

protected:
    void cmdOKExecute() override;

private:
    void Refresh();
    std::unique_ptr<TFormWorkTable> FFiyatTable;
};

// Shows the picker; true with the chosen card numbers joined by "," when confirmed.
bool SelectFiyatDegisenUrunler(QWidget* parent, QString& kartNos);

}  // namespace zd
