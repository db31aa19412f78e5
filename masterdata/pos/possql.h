#pragma once

#include <QString>
#include <memory>

namespace zd {

class TBaseTable;

// The builder of the program's server; SQLite without a main window.
std::unique_ptr<TBaseTable> PosBuilder();

// The statements of the device register in the dialect of the builder.

// Every device with the codes and names of the account it came from and of the customer
// holding it.
QString PosCihazListSQL(const TBaseTable& builder);
// The same columns for the device of :ID.
QString PosCihazDetaySQL(const TBaseTable& builder);
// The entry row and the movements of the device of :ID: ISLEM, TARIH, FIRMA.
QString PosCihazHareketSQL(const TBaseTable& builder);
// The devices in stock with the code of the account they came from.
QString PosCihazStoktaSQL(const TBaseTable& builder);
// The live current accounts: KARTNO, FIRMAKODU, FIRMAADI.
QString PosCariSQL(const TBaseTable& builder);

}  // namespace zd
