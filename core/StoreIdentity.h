// The build's store identity: the sign and build number the backend knows it by, the store it
// reports, and the store's pages for updating and rating this application.
#pragma once

#include <string>
#include <string_view>

/// The store a build is made for; the numbers are the ones reported and stored.
enum class Store {
    CafeBazar = 0,
    Myket = 1,
    Site = 2,
    GooglePlayIR = 3,
    GooglePlay = 4,
    Appstore = 5,
    Test = 6,
};

struct StoreIdentity {
    /// The store this build is for, as the backend knows it.
    static constexpr std::string_view StoreSign = "m";
    /// The store build number the shop's enabling check compares.
    static constexpr int StoreBuild = 1;

    /// The store this build reports: the `store.name` setting (a `Store` name), Myket by default.
    /// An unknown name is warned about and gives the default.
    static Store GetStoreName();
    /// The value's name as written in the settings and reported to analytics ("Myket").
    static std::string_view NameOf(Store store);

    /// The store's web address of this application's page: the `store.app_page_prefix` setting
    /// followed by the application identifier; empty when the prefix is set empty.
    static std::string AppPageUrl();
    /// The store's comment page of this application: the `store.comment_link` setting followed by
    /// the application identifier; empty when the link is set empty.
    static std::string CommentPageUrl();
    /// The application identifier the store pages name: the `app.id` setting.
    static std::string ApplicationId();
};
