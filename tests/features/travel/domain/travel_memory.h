/*
 * Stands in for the travel store in tests by holding trips, itinerary items, checklist items,
 * expenses and reservations in maps keyed by row id. Saves insert under that id, so saving a known
 * id replaces the row. Reads go through two private helpers, one for a single id and one for a
 * trip's rows, and hand back copies. The maps are public, so a test can seed rows or inspect them
 * without going through a use case.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "support/travel_repository_stub.h"

#include <QMap>

#include <stdexcept>

namespace vevuvi::testing {

// Travel kept in memory, in the repository's orders, with a switch that makes item saves fail.
class MemoryTravel final : public TravelRepositoryStub {
public:
    QMap<QString, Trip> trips;
    QMap<QString, TravelItineraryItem> items;
    QMap<QString, TravelChecklistItem> checklist;
    QMap<QString, TravelExpense> expenses;
    QMap<QString, TravelReservation> reservations;
    // Item saves that succeed before the next ones fail; negative: none fail.
    int itemSavesBeforeFailure = -1;
    // Counts itinerary saves that went through. It runs on for the life of the object, so a test
    // that sets a limit midway must zero it first.
    int itemSaves = 0;

    QCoro::Task<QList<Trip>> getTrips() override { co_return trips.values(); }
    QCoro::Task<std::optional<Trip>> getTripById(QString id) override { co_return found(trips, id); }
    QCoro::Task<void> saveTrip(Trip trip) override
    {
        trips.insert(trip.id, trip);
        co_return;
    }
    QCoro::Task<void> deleteTrip(QString id) override
    {
        trips.remove(id);
        for (auto *rows : {&items}) {
            // erase returns the iterator after the removed row, so the loop steps on by itself
            // only when a row is kept; stepping from an erased one would be undefined.
            for (auto it = rows->begin(); it != rows->end();)
                it = it->tripId == id ? rows->erase(it) : std::next(it);
        }
        co_return;
    }
    QCoro::Task<QList<TravelItineraryItem>> getItineraryItems(QString tripId) override
    {
        QList<TravelItineraryItem> rows = of(items, tripId);
        // Rows arrive in id order and the sort is stable, so items "a" and "b" that both start at
        // 10:00 stay in that order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto &a, const auto &b) { return a.startAt.isBefore(b.startAt); });
        co_return rows;
    }
    QCoro::Task<QList<TravelChecklistItem>> getChecklistItems(QString tripId) override
    {
        co_return of(checklist, tripId);
    }
    QCoro::Task<QList<TravelExpense>> getExpenses(QString tripId) override { co_return of(expenses, tripId); }
    QCoro::Task<QList<TravelReservation>> getReservations(QString tripId) override
    {
        co_return of(reservations, tripId);
    }
    QCoro::Task<std::optional<TravelItineraryItem>> getItineraryItemById(QString id) override
    {
        co_return found(items, id);
    }
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString id) override
    {
        co_return found(checklist, id);
    }
    QCoro::Task<std::optional<TravelExpense>> getExpenseById(QString id) override { co_return found(expenses, id); }
    QCoro::Task<std::optional<TravelReservation>> getReservationById(QString id) override
    {
        co_return found(reservations, id);
    }
    QCoro::Task<void> saveItineraryItem(TravelItineraryItem item) override
    {
        // The check comes before the count and the insert, so a failed save changes nothing. With
        // a limit of 1 the first save passes (0 >= 1 is false) and raises the count to 1, and the
        // second throws; with 0 the first one throws.
        if (itemSavesBeforeFailure >= 0 && itemSaves >= itemSavesBeforeFailure)
            throw std::runtime_error("store closed");
        ++itemSaves;
        items.insert(item.id, item);
        co_return;
    }
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem item) override
    {
        checklist.insert(item.id, item);
        co_return;
    }
    QCoro::Task<void> saveExpense(TravelExpense expense) override
    {
        expenses.insert(expense.id, expense);
        co_return;
    }
    QCoro::Task<void> saveReservation(TravelReservation reservation) override
    {
        reservations.insert(reservation.id, reservation);
        co_return;
    }
    QCoro::Task<void> deleteItineraryItem(QString id) override
    {
        items.remove(id);
        co_return;
    }
    QCoro::Task<void> deleteChecklistItem(QString id) override
    {
        checklist.remove(id);
        co_return;
    }
    QCoro::Task<void> deleteExpense(QString id) override
    {
        expenses.remove(id);
        co_return;
    }
    QCoro::Task<void> deleteReservation(QString id) override
    {
        reservations.remove(id);
        co_return;
    }

private:
    template <typename T>
    static std::optional<T> found(const QMap<QString, T> &rows, const QString &id)
    {
        // constFind doesn't add a row for an unknown id; the end iterator becomes an empty
        // optional.
        const auto it = rows.constFind(id);
        return it == rows.cend() ? std::nullopt : std::optional<T>(*it);
    }
    template <typename T>
    static QList<T> of(const QMap<QString, T> &rows, const QString &tripId)
    {
        // Walks the map in key order, so the rows come out by ascending id; a trip without rows
        // gives an empty list.
        QList<T> kept;
        for (const T &row : rows) {
            if (row.tripId == tripId)
                kept.append(row);
        }
        return kept;
    }
};

} // namespace vevuvi::testing
