#ifndef TX_COREKIT2_COREKIT2_API_H_
#define TX_COREKIT2_COREKIT2_API_H_

// Marks what libtx7corekit2.so exports: C++ functions, classes and data of
// namespace tx. Everything else in the library is hidden
// (-fvisibility=hidden plus the version script tx7corekit2.map).
#define TX_COREKIT2_API __attribute__((visibility("default")))

#endif  // TX_COREKIT2_COREKIT2_API_H_
