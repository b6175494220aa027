#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vevuvi::boxstore {

// An allocator for tables read and written at random places: a block of at least 8 MB is
// mapped on its own in 2 MB pages where the system allows, so that its accesses miss the
// TLB far less often than in 4 kB pages; smaller blocks come from the heap.
template <typename T>
class LargeTableAllocator {
public:
    using value_type = T;

    static constexpr std::size_t hugePage = 2 * 1024 * 1024;
    static constexpr std::size_t minMappedBytes = 4 * hugePage;

    LargeTableAllocator() noexcept = default;
    template <typename U>
    LargeTableAllocator(const LargeTableAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t n)
    {
#ifdef __linux__
        const std::size_t bytes = n * sizeof(T);
        if (n <= SIZE_MAX / sizeof(T) && bytes >= minMappedBytes) {
            const std::size_t length = rounded(bytes);
            // One page more than needed, so that the block can start on a 2 MB boundary.
            void *mapped =
                ::mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED)
                throw std::bad_alloc();
            const auto start = reinterpret_cast<std::uintptr_t>(mapped);
            const std::uintptr_t aligned = (start + hugePage - 1) & ~std::uintptr_t(hugePage - 1);
            if (aligned > start)
                ::munmap(mapped, aligned - start);
            if (const std::uintptr_t tail = start + length + hugePage - (aligned + length); tail > 0)
                ::munmap(reinterpret_cast<void *>(aligned + length), tail);
            ::madvise(reinterpret_cast<void *>(aligned), length, MADV_HUGEPAGE);
            return reinterpret_cast<T *>(aligned);
        }
#endif
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T *p, std::size_t n) noexcept
    {
#ifdef __linux__
        if (n * sizeof(T) >= minMappedBytes) {
            ::munmap(p, rounded(n * sizeof(T)));
            return;
        }
#endif
        std::allocator<T>().deallocate(p, n);
    }

    friend bool operator==(const LargeTableAllocator &, const LargeTableAllocator &) noexcept
    {
        return true;
    }

private:
    static std::size_t rounded(std::size_t bytes) noexcept
    {
        return (bytes + hugePage - 1) & ~(hugePage - 1);
    }
};

template <typename T>
using LargeTable = std::vector<T, LargeTableAllocator<T>>;

} // namespace vevuvi::boxstore
