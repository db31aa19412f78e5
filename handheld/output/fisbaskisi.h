#pragma once

#include <QString>

namespace zd {

class CYaziciPort;
struct CBakiyeler;

// The document as a short receipt written straight to the printer: heading, two lines per item
// (the document's own lines), the totals with or without the VAT shown apart, and the balances.
void PrintFis(CYaziciPort& yazici, int faturaId, int faturaTipi, const QString& unvan, bool kdvYaz,
              const CBakiyeler& bakiyeler);

} // namespace zd
