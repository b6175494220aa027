#pragma once

// The cipher of encrypted boxes: the interface and its AES implementation.
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_cipher.h"
