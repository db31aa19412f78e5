#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TcxGrid;
class TQuery;

// Profit and loss of a document's lines: per line the price after every discount against
// the cost, and under "Ger. Kar Oranı" the margin realised on the whole document.
class TfatKarZararFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TfatKarZararFrm(QWidget* parent = nullptr);
    ~TfatKarZararFrm() override;

    virtual QString GetKarZararSQL();

    QString FTableName;   // the lines
    QString FMTableName;  // the join that brings in the header as SB
    QString FWhere;
    double FGerKarOrani = 100;

    TQuery* kzQ;
    TcxGrid* kzGrid;

protected:
    void FormShow() override;

private:
    void kzQAfterGetRecords();
};

// The dialog over the lines table, the header join and the condition, modally.
void ShowKarZarar(const QString& tableName, const QString& headerJoin, const QString& where);

}  // namespace zd
