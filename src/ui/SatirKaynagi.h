#pragma once
#include <QString>
#include <QVariant>

// What a grid's presentation reads from the model behind it: any field of a row by name
// (also fields no column shows, such as the row colour flags) and the field a column is
// bound to. Grid models of the search, basket and order balance pages implement it, so one
// delegate can draw them all.
class SatirKaynagi
{
public:
    virtual ~SatirKaynagi() = default;
    // The row's value of a field (case-insensitive); an invalid QVariant when the rows
    // have no such field.
    virtual QVariant alan(int row, const QString &field) const = 0;
    // The field a column is bound to; empty for an unbound column.
    virtual QString kolonAlani(int column) const = 0;
    // The column's own number format (",0.00;-,0.00" and the like) where the field's usual
    // one (alanBicimi) is not it; empty otherwise.
    virtual QString kolonBicimi(int column) const { return {}; }
};
