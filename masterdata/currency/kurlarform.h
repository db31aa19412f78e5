#pragma once

#include "framework/forms/minidialog.h"

#include <QDate>
#include <QStringList>

class QDateEdit;
class QToolButton;

namespace zd {

class TBaseDataModule;
class TBaseTable;
class TQuery;
class TcxGrid;

// The statements storing a day from the work table: the delete of the day's rows of its
// currencies and the array insert (DOVIZID, ALIS, SATIS, and ID where the server needs keys).
QStringList KurlarSaklaSql(const TBaseTable& builder, const QString& workTable, const QDate& day);
// Replaces the day's rates of the currencies in the work table by its rows, as one array
// insert in one transaction with the audit row (module 7, operation 2, the next free ID when
// the server needs explicit keys, else 0). The work table's name is of the program's making.
void KurlarSakla(TBaseDataModule& dm, const TBaseTable& builder, const QString& workTable, const QDate& day);

// "Günlük Kur Tanımları": one day's buying and selling rate of every live currency, typed or
// fetched. Every change of the date stores the day shown before loading the new one; OK
// stores, Cancel does not. A day with no stored rate whose placeholder 1s nobody touched is
// not stored, so a later lookup still asks for it.
class TkurlarForm : public TminiDialog {
    Q_OBJECT
    Q_PROPERTY(QDate Tarih READ Tarih WRITE SetTarih)
public:
    explicit TkurlarForm(QWidget* parent = nullptr);
    ~TkurlarForm() override;

    QDate Tarih() const { return FLastDate; }
    void SetTarih(const QDate& value) { FLastDate = value; }

    void CreateKurTable();
    void LoadKurlar(const QDate& day);
    void SaveKurlar();
    // "Temizle": every rate back to 1, stored when the day is left.
    void Temizle();
    // "TCMB den Al": the published rates of the day in the date box, stored at once.
    void TCMBdenAl();

    QDateEdit* tarihEdit;
    QToolButton* oncekiGunBtn;
    QToolButton* sonrakiGunBtn;
    QPushButton* temizleBtn;
    QPushButton* tcmbBtn;
    TcxGrid* kurGrid;
    TQuery* kurQ;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    void ChangeDate(const QDate& day);
    // Stores the day shown unless it is an untouched placeholder day; false after the error box.
    bool StoreShownDay();
    void ShowDay(const QDate& day);

    QDate FLastDate;
    QString FWorkTable;
    bool FDayStored = false;  // the day shown had stored rates when it was loaded
    bool FEdited = false;     // a rate was typed or cleared since
};

}  // namespace zd
