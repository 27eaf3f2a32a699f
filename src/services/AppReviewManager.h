#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Singleton.h"

class Object;

// Knows which app store this build is published in, asks the player once a run, after a won level,
// to review the game, and opens that store's review page.
class AppReviewManager : public Singleton<AppReviewManager> {
public:
    enum class StoreType : std::int32_t { Bazaar = 0, Myket = 1 };

    StoreType currentStoreType() const { return currentStore; }

    // Shows the review request, once a run.
    void RequestReview();
    // Shows it with a chance of one in three, once a run.
    void RandomRequestReview();
    // The request's confirm control: closes it and opens the store's review page.
    void Review();
    // The request's close control.
    void CloseReview();

    // While the request is up, a finger on it touches it and not the soldiers beneath.
    bool IsBlockingBoard() const;
    bool requested() const { return _requested; }

    // Scene design.
    StoreType currentStore = StoreType::Bazaar;
    Object* reviewMessage = nullptr;

private:
    void ShowReviewMessage();
    void BazaarReview();
    void MyketReview();
    void StartReviewIntent(const char* action, const std::string& address, const char* package);

    bool _requested = false;
};
