#include "views/components/pdf/auto_table.h"

#include <algorithm>
#include <cmath>

namespace tavirel {

void AutoTable::cell(std::size_t column, double least, double most, std::optional<double> set) {
    Column& c = columns_.at(column);
    c.least = std::max(c.least, least);
    // A cell of a set width asks for that width, or for its widest
    // unbroken stretch where wider; the widest asking decides whether the
    // column is one of a set width.
    const double asks = set ? std::max(*set, least) : most;
    if (asks > c.most || (asks == c.most && set)) {
        c.most = asks;
        c.set = set.has_value();
        c.width = set.value_or(0);
    }
}

void AutoTable::span(std::size_t from, std::size_t to, double least, double most) {
    to = std::min(to, columns_.size());
    if (to == from + 1)
        cell(from, least, most);
    else
        spans_.push_back({from, to, least, most});
}

std::vector<double> AutoTable::shared(double target, const std::vector<Column>& columns) {
    double least = 0, set = 0, most = 0;
    for (const Column& c : columns) {
        least += c.least;
        set += c.set ? c.most : c.least;
        most += c.most;
    }
    std::vector<double> out;
    out.reserve(columns.size());
    if (target <= least) {
        for (const Column& c : columns) out.push_back(c.least);
    } else if (target <= set) {
        // The columns of set widths grow from their narrowest towards
        // those widths, all by the same part of the way.
        const double part = (target - least) / (set - least);
        for (const Column& c : columns) out.push_back(c.least + (c.set ? part * (c.most - c.least) : 0));
    } else if (target <= most) {
        // Then the others, from their narrowest towards their widest lines.
        const double part = (target - set) / (most - set);
        for (const Column& c : columns) out.push_back(c.set ? c.most : c.least + part * (c.most - c.least));
    } else {
        // Past every column's widest, the columns of no set width take the
        // rest in turn by their widest lines, each share cut to a pixel and
        // what is cut passed on; where there is none, all columns do.
        const bool any_free =
            std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.set; });
        const auto grows = [&](const Column& c) { return !any_free || !c.set; };
        double left = target - most, asking = 0;
        std::size_t growing = 0;
        for (const Column& c : columns)
            if (grows(c)) {
                asking += c.most;
                ++growing;
            }
        for (const Column& c : columns) {
            if (!grows(c)) {
                out.push_back(c.most);
                continue;
            }
            const double share =
                std::floor(asking > 0 ? left * c.most / asking : left / static_cast<double>(growing));
            out.push_back(c.most + share);
            left -= share;
            asking -= c.most;
            --growing;
        }
    }
    return out;
}

std::vector<double> AutoTable::spread(double target, const std::vector<Column>& columns) {
    const bool any_free = std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.set; });
    std::vector<double> out;
    double given = 0, least = 0, asking = 0;
    for (const Column& c : columns) {
        // Beside a column of no set width, the others stand at their set
        // widths (or their narrowest, where wider); else the cell is
        // measured against their set widths alone.
        out.push_back(!c.set ? c.least : any_free ? std::max(c.width, c.least) : c.width);
        given += out.back();
        least += c.least;
        if (any_free ? !c.set : c.set) asking += any_free ? c.most : c.width;
    }
    if (given >= target) {
        if (any_free) return out;
        // Set widths that hold it more than enough: the columns grow from
        // their narrowest towards them, all by one part of the way.
        double most = 0;
        for (const Column& c : columns) most += std::max(c.width, c.least);
        const double part = (target - least) / (most - least);
        for (std::size_t i = 0; i < columns.size(); ++i)
            out[i] =
                columns[i].least + part * (std::max(columns[i].width, columns[i].least) - columns[i].least);
        return out;
    }
    // What it needs past that goes to the columns of no set width by their
    // widest lines, or where there is none, to the others by their set
    // widths, in turn, each share cut to a pixel and what is cut passed on
    // (a column keeps its own narrowest where wider).
    double left = target - given;
    for (std::size_t i = 0; i < columns.size() && asking > 0; ++i) {
        const Column& c = columns[i];
        if (any_free == c.set) continue;
        const double by = any_free ? c.most : c.width, share = std::floor(left * by / asking);
        out[i] += share;
        left -= share;
        asking -= by;
    }
    return out;
}

std::vector<int> AutoTable::widths(double table) const {
    std::vector<Column> columns = columns_;
    for (Column& c : columns) c.most = std::max(c.most, c.least);
    for (const Span& s : spans_) {
        if (s.from >= s.to) continue;
        const auto first = columns.begin() + static_cast<std::ptrdiff_t>(s.from),
                   last = columns.begin() + static_cast<std::ptrdiff_t>(s.to);
        std::vector<Column> across(first, last);
        double least = 0, most = 0;
        for (const Column& c : across) {
            least += c.least;
            most += c.most;
        }
        if (s.least > least) {
            const std::vector<double> given = spread(s.least, across);
            for (std::size_t i = 0; i < across.size(); ++i) {
                across[i].least = std::max(across[i].least, given[i]);
                across[i].most = std::max(across[i].most, across[i].least);
            }
        }
        if (s.most > most) {
            const std::vector<double> given = spread(s.most, across);
            for (std::size_t i = 0; i < across.size(); ++i)
                across[i].most = std::max(across[i].most, given[i]);
        }
        std::copy(across.begin(), across.end(), first);
    }
    const std::vector<double> shares = shared(table, columns);
    // The page sets each rule at the pixel its column's end falls in,
    // counted from the table's start.
    std::vector<int> out;
    out.reserve(shares.size());
    double at = 0;
    int drawn = 0;
    for (const double share : shares) {
        at += share;
        const int end = static_cast<int>(std::floor(at + 1e-6));
        out.push_back(end - drawn);
        drawn = end;
    }
    return out;
}

}  // namespace tavirel
