#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace zd {

// The caption beside the drop-down list of every warehouse but the vehicle's own, the first
// selected; the row to lay out.
QWidget* CreateDepoKutusu(QComboBox* combo, const QString& caption, QWidget* parent);

} // namespace zd
