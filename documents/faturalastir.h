#pragma once

#include "framework/forms/minidialog.h"

#include <QString>
#include <span>

class QComboBox;
class QPushButton;

namespace zd {

class TBaseTable;
class TDataSet;
class TQuery;
class TcxDBLookupComboBox;
class TcxGrid;

// One entry of a picker's kind box: the open documents of a header table and the windows
// that make a new document of them.
struct TBelgelendirKind {
    const char* caption;  // UTF-8
    const char* headerTable;
    bool siparis;                 // orders: open also means not closed
    const char* targets[2];       // the windows of the picker's buttons; nullptr: none
};

// The accounts with open documents of the kind, FULLNAME as code, two backslashes and name.
QString BelgelendirFirmaSQL(const TBaseTable& d, const TBelgelendirKind& kind);
// The account's open documents of the kind, each with the tick SEC cleared.
QString BelgelendirBelgeSQL(const TBaseTable& d, const TBelgelendirKind& kind, int cariId);
// The KARTNOs of the ticked rows (SEC not 0) in the rows' order, joined with ",".
QString TickedKartNos(TDataSet& rows);

// The frame of both pickers: the kind, the account with open documents of the kind and
// the grid where the user ticks the documents to convert.
class TbelgelendirDialog : public TminiDialog {
    Q_OBJECT
public:
    QComboBox* fTipiCombo;
    TcxDBLookupComboBox* firmaNo;
    TcxGrid* cxGrid1;
    TQuery* firmaQ;
    TQuery* fatQ;

    // The accounts of the chosen kind reloaded, the first one chosen.
    void fTipiComboPropertiesChange();
    // The documents of the chosen account reloaded, every tick cleared.
    void firmaNoPropertiesChange();

protected:
    TbelgelendirDialog(QWidget* parent, std::span<const TBelgelendirKind> kinds);
    void FormShow() override;
    // The window of the chosen kind's target made from the ticked documents and shown
    // modally; false (nothing opened) when none is ticked.
    bool Belgelendir(int target, bool irsaliyeList);

private:
    void fatQAfterOpen(TDataSet& dataSet);

    std::span<const TBelgelendirKind> FKinds;
};

// Waybills of one account into an invoice.
class TirsaliyeFaturalastirForm : public TbelgelendirDialog {
    Q_OBJECT
public:
    explicit TirsaliyeFaturalastirForm(QWidget* parent = nullptr);
    void Faturalastir();

protected:
    void cmdOKExecute() override;
};

// Orders of one account into an invoice or a waybill.
class TsiparisFaturalastirFrm : public TbelgelendirDialog {
    Q_OBJECT
public:
    explicit TsiparisFaturalastirFrm(QWidget* parent = nullptr);

    QPushButton* cxButton1;  // "Faturalaştır"
    QPushButton* cxButton2;  // "İrsaliyeleştir"

    void cxButton1Click();
    void cxButton2Click();
};

}  // namespace zd
