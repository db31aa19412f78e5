#pragma once

#include "platform/ui/gridfilter.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QTableWidget;

namespace zd {

class TcxGrid;

// The grid's filter builder: conditions on the grid's columns joined by VE or VEYA.
class TGridFilterDialog : public QDialog {
    Q_OBJECT
public:
    TGridFilterDialog(const TcxGrid& grid, QWidget* parent = nullptr);

    void SetFilter(const TGridFilter& filter);
    // The filter as the dialog shows it; rows without a column are left out.
    TGridFilter Filter() const;
    void AddCondition(const GridFilterCondition& condition);
    QTableWidget* Conditions() const { return m_conditions; }

private:
    const TcxGrid& m_grid;
    QTableWidget* m_conditions;
    QRadioButton* m_and;
    QRadioButton* m_or;
    QCheckBox* m_active;
};

// Runs the builder through the presenter; on OK the grid's filter is replaced and applied.
bool ShowGridFilterDialog(TcxGrid& grid, QWidget* owner);

} // namespace zd
