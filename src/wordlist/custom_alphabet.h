#ifndef TX_WORDLIST_CUSTOM_ALPHABET_H_
#define TX_WORDLIST_CUSTOM_ALPHABET_H_

// TCustomAlphabet lives with the list foundation (lists/custom_alphabet.h),
// since every list kind sorts by it. This header only forwards there for
// files that still name the old place; include lists/custom_alphabet.h.

#include "lists/custom_alphabet.h"

#endif  // TX_WORDLIST_CUSTOM_ALPHABET_H_
