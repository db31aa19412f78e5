#pragma once

#include "framework/forms/minidialog.h"
#include "platform/db/query.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zd {

// Writes a cost into every stock card from its purchase prices (OK), in one transaction.
class TstokmaliyetFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TstokmaliyetFrm(QWidget* parent = nullptr);

    QList<QRadioButton*> secenekler;  // lowest, highest, average, last purchase price
    QCheckBox* kdvDahil;
    QLabel* durumLabel;

protected:
    void cmdOKExecute() override;
};

// The price grid's rows are written by the two updates of a unit and its card.
class TTopluFiyatQuery : public TQuery {
public:
    using TQuery::TQuery;

protected:
    void ApplyUpdate(QVariantList& row, const QVariantList& oldRow) override;
};

// VAT, margin and prices of every unit of every card in one grid; a row is written when
// the user leaves it.
class TtopluFiyatDegistirFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TtopluFiyatDegistirFrm(QWidget* parent = nullptr);
    ~TtopluFiyatDegistirFrm() override;

    TTopluFiyatQuery* fiyatQ;
    TcxGrid* cxGrid1;

protected:
    void FormShow() override;
};

}  // namespace zd
