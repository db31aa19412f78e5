#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zd {

// A source list item that is not a document number; the save stops before anything is stored.
class EBelgeBaglantiError : public std::runtime_error {
public:
    explicit EBelgeBaglantiError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The KARTNOs of a comma list (spaces allowed around them). They enter SQL text unquoted,
// so anything but a whole number raises EBelgeBaglantiError.
QStringList KartNoListItems(const QString& kartNoList);

// One statement storing a row of TBLTABLELINK for each KARTNO of the comma list, target
// before source; empty when the list holds none. The items enter the text unquoted, so
// anything but a whole number raises EBelgeBaglantiError.
QString DocumentLinkSQL(int sourceModul, int destModul, int destKartNo, const QString& kartNoList);

}  // namespace zd
