#pragma once
// How many picture pixels movies may hold decoded: a share for each movie and a total for the process, so
// that no movie and no set of movies can make the textbook decode more than it can hold. A movie's pictures
// are decoded when first drawn (on worker threads where the player has them); a picture's claim on the budget
// is taken before its decoding starts, held by the decoded picture, and given back when the picture is let go
// with its movie (at once when the movie unloads before its decoding ends).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace rt {

class PictureBudget {
  public:
    // 4 bytes a pixel: 128 MiB for one movie's pictures, 160 MiB for every movie's together.
    static constexpr std::int64_t kMoviePixels = std::int64_t{32} << 20;
    static constexpr std::int64_t kTotalPixels = std::int64_t{40} << 20;

    // Pixels held while it lives.
    class Claim {
      public:
        ~Claim();
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        std::int64_t pixels() const { return pixels_; }

      private:
        friend class PictureBudget;
        Claim(std::shared_ptr<std::atomic<std::int64_t>> movie, std::int64_t pixels)
            : movie_(std::move(movie)), pixels_(pixels) {}
        std::shared_ptr<std::atomic<std::int64_t>> movie_;
        std::int64_t pixels_;
    };

    // The budget of one movie.
    PictureBudget();

    // A claim on `pixels` for one more picture of this movie; null, and the reason in `why`, when it would
    // take the movie's pictures or all pictures over their budget.
    std::unique_ptr<Claim> claim(std::int64_t pixels, std::string* why = nullptr);
    // Pixels this movie's pictures hold now.
    std::int64_t inUse() const { return movie_->load(); }

    // Pixels every movie's pictures hold now.
    static std::int64_t totalInUse();
    // Test seam: other budgets (0 restores the standard ones).
    static void setLimits(std::int64_t moviePixels, std::int64_t totalPixels);
    static std::int64_t movieLimit();
    static std::int64_t totalLimit();

  private:
    std::shared_ptr<std::atomic<std::int64_t>> movie_;
};

}  // namespace rt
