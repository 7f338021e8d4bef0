// placeholder until the app runners land
namespace { [[maybe_unused]] int unused; }
