// The series of a data graph and their style records, kept side by side, with the index rules the
// graphs' operations share: −1 stands for the last entry, the end, every series or the only series, as
// each operation says; an index or position out of range changes nothing. A graph holds at most
// kJXGraphMaxSeries series through SetCount, the size of its default style table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

constexpr int32_t kJXGraphMaxSeries = 8;

// Inserts before `index`, or at the end for −1; another index out of range changes nothing.
template <typename T>
void JXGraphListInsert(std::vector<T>& list, const T& item, int32_t index) {
    if (index == -1)
        list.push_back(item);
    else if (index >= 0 && index < static_cast<int32_t>(list.size()))
        list.insert(list.begin() + index, item);
}

// Removes the entry at `index`, or the last one for −1.
template <typename T>
void JXGraphListRemove(std::vector<T>& list, int32_t index) {
    if (index == -1 && !list.empty())
        list.pop_back();
    else if (index >= 0 && index < static_cast<int32_t>(list.size()))
        list.erase(list.begin() + index);
}

template <typename Value, typename Style>
class tJXGraphSeries {
public:
    using Values = std::vector<Value>;

    int32_t Count() const { return static_cast<int32_t>(mSeries.size()); }
    // The series at an index, or null.
    const Values* At(int32_t series) const { return InRange(series) ? &mSeries[series] : nullptr; }
    // The values of a series; none for an index out of range.
    const Values& ValuesOf(int32_t series) const { return InRange(series) ? mSeries[series] : mNone; }
    // The style of a series; a new record for a series whose style was taken out of the style list.
    const Style& StyleOf(int32_t series) const {
        return series >= 0 && series < static_cast<int32_t>(mStyles.size()) ? mStyles[series] : mNewStyle;
    }
    const std::vector<Style>& Styles() const { return mStyles; }
    std::vector<Style>& Styles() { return mStyles; }

    // Both lists take `count` entries (at most kJXGraphMaxSeries), every style from the table.
    void SetCount(int32_t count, const Style* table) {
        const auto n = static_cast<size_t>(std::clamp(count, 0, kJXGraphMaxSeries));
        mSeries.resize(n);
        mStyles.resize(n);
        for (size_t i = 0; i < n; ++i)
            mStyles[i] = table[i];
    }
    // An empty series and a new style at `index` (−1: the end).
    void Insert(int32_t index) {
        if (index != -1 && !InRange(index))
            return;
        JXGraphListInsert(mSeries, Values{}, index);
        // The style list may have been shortened on its own: past its end the style goes last.
        JXGraphListInsert(mStyles, Style{}, index < static_cast<int32_t>(mStyles.size()) ? index : -1);
    }
    // The series and its style at `index` (−1: the last).
    void Remove(int32_t index) {
        if (index == -1 ? mSeries.empty() : !InRange(index))
            return;
        const int32_t at = index == -1 ? Count() - 1 : index;
        mSeries.erase(mSeries.begin() + at);
        if (at < static_cast<int32_t>(mStyles.size()))
            mStyles.erase(mStyles.begin() + at);
    }
    void RemoveAll() {
        while (!mSeries.empty())
            Remove(-1);
    }
    // Calls `change` with the style of the series, or of every series for −1.
    template <typename Change>
    void ChangeStyles(int32_t series, Change change) {
        if (series == -1) {
            for (Style& style : mStyles)
                change(style);
        } else if (series >= 0 && series < static_cast<int32_t>(mStyles.size())) {
            change(mStyles[series]);
        }
    }

    // The series an operation with "−1: only" works on: series 0 when it is the only one.
    Values* Only(int32_t series) {
        if (series == -1)
            return mSeries.size() == 1 ? &mSeries[0] : nullptr;
        return InRange(series) ? &mSeries[series] : nullptr;
    }
    void InsertValue(const Value& value, int32_t series, int32_t position) {
        Values* values = Only(series);
        if (values == nullptr)
            return;
        if (position == -1)
            values->push_back(value);
        else if (position >= 0 && position <= static_cast<int32_t>(values->size()))
            values->insert(values->begin() + position, value);
    }
    void RemoveValue(int32_t position, int32_t series) {
        Values* values = Only(series);
        if (values != nullptr && position >= 0 && position < static_cast<int32_t>(values->size()))
            values->erase(values->begin() + position);
    }
    void SetValues(const Value* array, int32_t count, int32_t series) {
        if (Values* values = Only(series))
            values->assign(array, array + std::max(count, 0));
    }
    void AppendValues(const Value* array, int32_t count, int32_t series) {
        if (Values* values = Only(series))
            values->insert(values->end(), array, array + std::max(count, 0));
    }
    // Overwrites the value at `position`, or appends it for −1.
    void SetValue(const Value& value, int32_t position, int32_t series) {
        Values* values = series == -1 ? nullptr : Only(series);
        SetValueIn(values, value, position);
    }
    // As SetValue, with "−1: only" for the series.
    void SetValueOfOnly(const Value& value, int32_t position, int32_t series) {
        SetValueIn(Only(series), value, position);
    }

private:
    bool InRange(int32_t series) const { return series >= 0 && series < Count(); }
    static void SetValueIn(Values* values, const Value& value, int32_t position) {
        if (values == nullptr)
            return;
        if (position == -1)
            values->push_back(value);
        else if (position >= 0 && position < static_cast<int32_t>(values->size()))
            (*values)[position] = value;
    }

    std::vector<Values> mSeries;
    std::vector<Style> mStyles;
    const Values mNone{};
    const Style mNewStyle{};
};
