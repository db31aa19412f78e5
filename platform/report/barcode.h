#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zd {

// A barcode as bars and texts in the symbol's own units; painted scaled into its frame.
struct BarcodeSymbol {
    struct Caption {
        double x = 0, baseline = 0, size = 0; // x is the centre of the text
        QString text;
    };
    double width = 0, height = 0;
    std::vector<QRectF> bars;
    std::vector<Caption> captions;
    QString error; // why the data could not be encoded; no bars then
};

// Type names as layouts write them: EAN8, EAN13, UPCA, UPCE, Code128, Code39, Code93,
// Codabar, ITF14, Interleaved2of5, GS1128, QR, DataMatrix, PDF417.
QStringList BarcodeTypeNames();
std::shared_ptr<const BarcodeSymbol> EncodeBarcode(const QString& typeName, const QString& data, bool showText);

} // namespace zd
