#pragma once

// The common base of the two text tables; it carries no fields.
class MessageJsonData {};
