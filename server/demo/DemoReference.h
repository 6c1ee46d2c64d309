#pragma once
#include <vector>

// The fixed vocabulary the demo data is drawn from: brands, product kinds, vehicles,
// places and firms of a Turkish spare-parts wholesaler. Texts are UTF-8 with real Turkish
// letters; the ERP copies are converted where they are written.
namespace DemoReference {

struct Brand {
    const char *prefix;  // first part of the stock code
    const char *name;    // as the catalogue shows it
    const char *origin;  // country of origin, upper case
    double priceFactor;  // premium or budget brand
    int supplier;        // index into suppliers()
    const char *pattern; // manufacturer code: '#' is a digit taken from a per-brand counter
};

struct MainGroup {
    const char *code;
    const char *name;
};

// One product kind: a level-2 product group. Level-3 groups are "Binek", "Hafif Ticari"
// and "Tüm Araçlar" below each of them.
struct Product {
    const char *group;               // level-2 code; its first two digits are the main group
    const char *groupName;
    std::vector<const char *> names; // upper-case item names (position variants ...)
    const char *unit;
    int minOrder; // BR1_PAYDA
    int box;      // BR2_PAYDA
    double priceLow, priceHigh;
    std::vector<int> brands;
    int weight;
    bool universal; // fits every vehicle: no vehicle rows
    int spec;       // what ACIKLAMA1 describes, see DemoItems.cpp
    int kit;        // complementary kit, -1 none
};

struct Kit {
    const char *name;
};

struct Vehicle {
    const char *make;
    const char *model;
    bool lightCommercial;
    std::vector<const char *> engines;
    const char *years;
    int weight;
    // '#' digit, the rest as it stands. Makers' patterns never overlap, so an OEM number
    // names one part.
    const char *oemPattern;
};

struct Place {
    const char *city;
    const char *district;
    const char *region; // tb_bolge code
    const char *areaCode;
};

struct Firm {
    const char *name;
    int place;          // index into places()
    const char *street; // address line 1
};

struct Person {
    const char *name;
    const char *mobile;
    const char *email;
};

const std::vector<Brand> &brands();
const std::vector<const char *> &suppliers();
const std::vector<MainGroup> &mainGroups();
const std::vector<Product> &products();
const std::vector<Kit> &kits();
const std::vector<Vehicle> &vehicles();
const std::vector<Place> &places();
const std::vector<MainGroup> &regions();
const std::vector<Firm> &firms();
const std::vector<const char *> &givenNames();
const std::vector<const char *> &familyNames();
const std::vector<const char *> &banks();

} // namespace DemoReference
