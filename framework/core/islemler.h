#pragma once

namespace zd {

// Base of the document-operations object; the program installs the real one.
class TIslemler {
public:
    virtual ~TIslemler() = default;
    virtual bool YeniIslem(int islemNo) { (void)islemNo; return false; }
    virtual bool IslemDuzelt(int islemNo, int recordId, int cariKartNo)
    {
        (void)islemNo; (void)recordId; (void)cariKartNo;
        return false;
    }
    virtual bool IslemSil(int islemNo, int recordId) { (void)islemNo; (void)recordId; return false; }
};

}  // namespace zd
