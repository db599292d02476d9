/*
 * Turns one macro list of key and text pairs into a class with a member per key, and into the
 * tables through which the record code walks those members. The list takes another macro as X and
 * applies it to each pair, so the members, the constructor's assignments, the visitors and the
 * field count all come from the same lines and cannot drift apart. An object starts with the
 * built-in texts, and reading a document comes after that. To add a text, add one X line; nothing
 * else here has to change.
 */
#pragma once
// The game-text table: one LanguageJsonData per key. The constructor holds
// the built-in defaults (Japanese only); a key the resource lacks keeps its
// default, a key it carries replaces the whole record.
#include <string>

#include "game/data/LanguageJsonData.h"
#include "game/data/MessageJsonData.h"
#include "platform/codec/JsonRecord.h"

// Every key in field order with its built-in Japanese text.
#define QM_GAME_MESSAGE_KEYS(X)                                                     \
    X(NetworkError, "通信エラー")                                                   \
    X(SetupLocalServer, "ローカルサーバに移行します")                               \
    X(ServerMentenance, "メンテナンス中です")                                       \
    X(ReturnLogin, "ログイン画面に戻ります")                                        \
    X(IsLocalServer, "ローカルサーバ")                                              \
    X(NotSupportLocalServer, "ローカルサーバではサポートされていません")            \
    X(NotCreateTransferId, "引継ぎコードを発行できませんでした")                    \
    X(NotTransferAccount, "アカウントを引き継げませんでした")                       \
    X(Transfer, "データ引継ぎ")                                                     \
    X(SuccessTransfer, "アカウントの引継ぎが完了しました")                          \
    X(NotWriteServer, "サーバの書き込みに失敗しました")                             \
    X(SaveSetting, "設定を保存しました")                                            \
    X(BanAccount, "このアカウントは利用停止されています")                           \
    X(PleaseVerUpClient, "Verupしてください")                                       \
    X(MasterDataVersionError, "マスターデータが一致しません")                       \
    X(RetryWriteServer, "リトライしますか")                                         \
    X(ShareMsg, "")                                                                 \
    X(NotMoveStun, "{0}がスタンで動けない")                                         \
    X(DamagedCharacter, "{0}が{1}のダメージを受けた")                               \
    X(DownCharacter, "{0}が倒れた")                                                 \
    X(DropExp,                                                                      \
      "{0}は<color=#ff5555>R+{1}</color> <color=#55ff55>G+{2}</color> "            \
      "<color=#5555ff>B+{3}</color>の経験値を手に入れた")                           \
    X(RecoverLife, "ライフを{0}回復しました")                                       \
    X(GetItem, "{0}を手に入れた")                                                   \
    X(DetailCost, "")                                                               \
    X(DetailStatus, "")                                                             \
    X(EquipDetailCost, "")                                                          \
    X(EquipDetailStatus, "")                                                        \
    X(CreateGoal, "")                                                               \
    X(NextFloor, "")                                                                \
    X(ItemOverflow, "")                                                             \
    X(UseSkill, "")                                                                 \
    X(Dizi, "")                                                                     \
    X(Vuze, "")                                                                     \
    X(ActionCharacter, "")                                                          \
    X(NormalAttack, "")                                                             \
    X(RedCritical, "")                                                              \
    X(GreenCritical, "")                                                            \
    X(BlueCritical, "")                                                             \
    X(RedGreenCritical, "")                                                         \
    X(GreenBlueCritical, "")                                                        \
    X(RedBlueCritical, "")                                                          \
    X(WhiteCritical, "")                                                            \
    X(DavevaTitle, "")                                                              \
    X(DavevaMsg, "")                                                                \
    X(ContinueTitle, "")                                                            \
    X(ContinueMsg, "")                                                              \
    X(ResetMsg, "")                                                                 \
    X(MemoryTitle, "")                                                              \
    X(MemoryMsg, "")                                                                \
    X(StunMsg, "StunMsg")                                                           \
    X(UI_Equip, "心器")                                                             \
    X(UI_Skill, "記憶のカケラ")                                                     \
    X(UI_Skill_Short, "カケラ")                                                     \
    X(UI_Item, "アイテム")                                                          \
    X(UI_Menu, "メニュー")                                                          \
    X(UI_Retire, "リタイア")                                                        \
    X(UI_Equiped, "装備中")                                                         \
    X(UI_AttackPower, "攻撃力")                                                     \
    X(UI_DefensePower, "防御力")                                                    \
    X(UI_Status, "ステータス")                                                      \
    X(UI_UseCost, "消費コスト")                                                     \
    X(UI_ItemLimit, "持ち物がいっぱいです")                                         \
    X(UI_ItemOverflow, "捨てるアイテムを選んでください")                            \
    X(UI_GetItem, "入手アイテム")                                                   \
    X(UI_Select, "選択中")                                                          \
    X(UI_Decide, "決定")                                                            \
    X(UI_MsgHistory, "メッセージ履歴")                                              \
    X(UI_Config, "オプション")                                                      \
    X(UI_Config_Text, "ゲームの設定を変更できます")                                 \
    X(UI_Change, "変更")                                                            \
    X(UI_Config_BGM, "BGM")                                                         \
    X(UI_Config_SE, "効果音")                                                       \
    X(UI_Config_Skip, "シナリオスキップ")                                           \
    X(UI_Config_Transfer, "コード発行")                                             \
    X(UI_Config_TransferCode, "引継ぎコード")                                       \
    X(UI_Custom, "カスタマイズ")                                                    \
    X(UI_Custom_Text, "アイテムの強化と売却ができます")                             \
    X(UI_Custom_EnhanceEquip, "心器強化")                                           \
    X(UI_Custom_EnhanceSkill, "カケラ強化")                                         \
    X(UI_Custom_SaleItem, "アイテム売却")                                           \
    X(UI_Custom_ItemList, "アイテム一覧")                                           \
    X(UI_Dungeon, "ダンジョン")                                                     \
    X(UI_Story, "ストーリー")                                                       \
    X(UI_Extra, "エクストラ")                                                       \
    X(UI_Custom_EnhanceEquipText, "強化する心器と素材を選んでください")             \
    X(UI_Possession, "所持数")                                                      \
    X(UI_UseStone, "消費夢結晶")                                                    \
    X(UI_Strong, "強化する")                                                        \
    X(UI_Custom_Base, "ベース")                                                     \
    X(UI_Custom_Material, "素材")                                                   \
    X(UI_Custom_Result, "強化後")                                                   \
    X(UI_Custom_EnhanceSkillText, "強化するカケラと素材を選んでください")           \
    X(UI_Gallery_Load, "画像を読み込む")                                            \
    X(UI_Gallery_Register, "登録")                                                  \
    X(UI_Gallery_Text, "ギャラリー")                                                \
    X(UI_Reset, "リセット")                                                         \
    X(UI_Customize, "カスタマイズ")                                                 \
    X(UI_Transfer_Text, "別の端末にデータを引き継ぐための引継ぎコードを発行します") \
    X(UI_Transfer_Warning, "※引継ぎコードはは行されてから15分間だけ有効です")       \
    X(UI_Issue, "発行")                                                             \
    X(UI_Transfer_Text3, "発行された引継ぎコードを入力してください")                \
    X(UI_Transfer, "引き継ぐ")                                                      \
    X(UI_Exchange_Text2, "このアイテムと交換しますか？")                            \
    X(UI_Exchange, "アイテム交換")                                                  \
    X(UI_Exchange_Text, "虹の夢結晶をアイテムと交換できます")                       \
    X(UI_Use, "価格")                                                               \
    X(UI_SaleItem_Text, "以下のアイテムを売却しますか？")                           \
    X(UI_ItemSort_Text, "持ち込むアイテムを選択してください")                       \
    X(UI_ItemSort_Bring, "持ち込み")                                                \
    X(UI_ItemSort_Bag, "アイテムバッグ")                                            \
    X(UI_ItemSort_Select, "セレクト画面")                                           \
    X(UI_ItemSort_Dungeon, "ダンジョンへ")                                          \
    X(UI_PresentBox, "プレゼントボックス")                                          \
    X(UI_Batch_Get, "一括受け取り")                                                 \
    X(UI_RankingSelect, "ランキング")                                               \
    X(UI_Ranking, "ランキング")                                                     \
    X(UI_Ranking_Total, "総合")                                                     \
    X(UI_Ranking_Monthly, "今月")                                                   \
    X(UI_Ranking_Last, "先月")                                                      \
    X(UI_Result_Msg1, "{0}は{1}")                                                   \
    X(UI_Result_Msg2, "を無事にクリアした！")                                       \
    X(UI_Shop, "ショップ")                                                          \
    X(UI_Shop_Text, "夢結晶の購入やアイテムの交換ができます")                       \
    X(UI_Shop_Stone, "夢結晶購入")                                                  \
    X(UI_Shop_Exchange, "アイテム交換")                                             \
    X(UI_Shop_Stone_Text, "購入する夢結晶を選んでください")                         \
    X(UI_Shop_StoreUnavailable, "この端末ではストアを利用できません")                 \
    X(UI_TransferCode_Solid, "引継ぎコード")                                        \
    X(UI_TransferCode_Input, "引継ぎコード入力")                                    \
    X(UI_RedStone, "赤の夢結晶")                                                    \
    X(UI_GreenStone, "緑の夢結晶")                                                  \
    X(UI_BlueStone, "青の夢結晶")                                                   \
    X(UI_StrongItem, "強化に使う素材")                                              \
    X(UI_GetStone, "獲得夢結晶")                                                    \
    X(UI_Sale, "売却する")                                                          \
    X(UI_NameInputTitle, "NameInputTitle")                                          \
    X(UI_NameInputMsg, "NameInputMsg")                                              \
    X(UI_NameInputWarning, "NameInputWarning")                                      \
    X(UI_ItemEnhanceDialogTitle, "ItemEnhanceDialogTitle")                          \
    X(UI_VezudovStone, "虹の夢結晶")                                                \
    X(UI_ExchangeMaterial, "交換に使う素材")                                        \
    X(UI_Result_Text, "リザルト")                                                   \
    X(UI_Result_Msg3, "で力尽きた…")                                                \
    X(UI_ExtraOpen, "UI_ExtraOpen")                                                 \
    X(UI_SortGet, "UI_SortGet")                                                     \
    X(UI_SortType, "UI_SortType")                                                   \
    X(UI_SortStrong, "UI_SortStrong")                                               \
    X(UI_BuyComplete, "UI_BuyComplete")                                             \
    X(UI_ExchangeComplete, "UI_ExchangeComplete")                                   \
    X(UI_SaleComplete, "UI_SaleComplete")                                           \
    X(UI_UpdateVersion, "UI_UpdateVersion")                                         \
    X(UI_BuyCancel, "UI_BuyCancel")                                                 \
    X(UI_Confirm, "UI_Confirm")                                                     \
    X(UI_GetPresent, "UI_GetPresent")                                               \
    X(UI_Credit, "UI_Credit")                                                       \
    X(SaveDataSetAsideTitle, "セーブデータ")                                        \
    X(SaveDataSetAsideMsg, "セーブデータが読めなかったため、新しく作り直しました")       \
    X(FloorSetupErrorTitle, "エラー")                                                 \
    X(FloorSetupErrorMsg, "ダンジョンを準備できなかったため、ホームに戻ります")    \
    X(UI_Home_Home, "ホーム")                                                        \
    X(UI_Home_Custom, "カスタム")                                                    \
    X(UI_Home_Present, "プレゼント")                                                 \
    X(UI_Home_Share, "シェア")                                                       \
    X(UI_Home_Hide, "隠す")                                                          \
    X(UI_Detail_Zoom, "拡大") \
    X(UI_Battle_Floor, "階層") \
    X(UI_Battle_Share, "シェア") \
    X(UI_Battle_Menu, "メニュー") \
    X(UI_Battle_Skip, "スキップ") \
    X(UI_Battle_Life, "体力") \
    X(UI_Battle_Weapon, "武器") \
    X(UI_Battle_Armor, "防具") \
    X(UI_Battle_Log, "ログ") \
    X(UI_Battle_Bag, "バッグ") \
    X(UI_Battle_Skill1, "スキル 1") \
    X(UI_Battle_Skill2, "スキル 2") \
    X(UI_Battle_Attack, "攻撃") \
    X(UI_Item_Lock, "鍵")

// A text is read as a plain member, such as UI_Decide, so a misspelt key stops the build instead
// of showing nothing at run time. Markers such as {0} are part of the text and are not filled in
// here. DropExp has four: {0} for who gains the experience, then {1}, {2} and {3} for the R, G and
// B amounts, so a translation may reorder them but must keep each number with its value. Some
// built-in texts are empty, like ShareMsg, or repeat the key, like StunMsg, and stay so until a
// loaded table supplies a text.
class GameMessageJsonData : public MessageJsonData {
public:
    // Defined in the source file, so the long run of assignments is compiled once and not in every
    // file that includes this header. An object is therefore usable as soon as it exists, even
    // when no resource is read afterwards. The order matters: the defaults must be in place before
    // a document is applied, because running these assignments later would overwrite the loaded
    // texts. Only Jp receives a text, so a caller that asks the defaults for another language
    // finds whatever LanguageJsonData starts with.
    GameMessageJsonData();

// Uses the key and ignores the text: X(UI_Decide, ...) becomes "LanguageJsonData UI_Decide;". The
// semicolon belongs to this macro because the list puts nothing between its entries. A key must be
// a valid C++ identifier and may appear only once, since a second line with the same key would
// declare the member twice and stop the build. Two keys may share a text, though, as
// UI_RankingSelect and UI_Ranking do. The macro is removed right after use and so does not reach
// the files that include this header.
#define QM_GAME_MESSAGE_FIELD(key, text) LanguageJsonData key;
    // Members are declared, and so constructed, in list order. Moving a line in the list changes
    // the layout of the object but not the code that names the key, so everything that includes
    // this header has to be rebuilt together. Since the texts are separate members and not a map,
    // a single text costs no search, while work on all of them has to go through the visitors
    // below. The list macro stays defined after this header because the constructor's source file
    // expands it once more.
    QM_GAME_MESSAGE_KEYS(QM_GAME_MESSAGE_FIELD)
#undef QM_GAME_MESSAGE_FIELD
};

// The field table, written out through the key list: the record has more
// fields than RECORD_FIELDS takes.
#define QM_GAME_MESSAGE_VISIT_FIELD(key, text) QM_RECORD_VISIT_FIELD(key)
// Adds one for each entry and uses neither the key nor the text. The plus sign is part of the
// macro for the same reason as the semicolon in the member macro: the list itself supplies no
// separator. Three keys expand to +1 +1 +1.
#define QM_GAME_MESSAGE_COUNT_FIELD(key, text) +1
// The second argument expands to one QM_RECORD_VISIT_FIELD per key, so the visitors cover exactly
// the members declared from the list, in the same order. The built-in text is dropped here and
// plays no part in visiting. The helper macros are expanded on this line and in the count below,
// not where they are defined, so both must still exist at this point and the #undef lines have to
// stay after the last use. Renaming a key in the list also renames the field seen by the visitors,
// so a resource that uses the old name has to change with it.
QM_RECORD_VISITORS(GameMessageJsonData, QM_GAME_MESSAGE_KEYS(QM_GAME_MESSAGE_VISIT_FIELD))
constexpr std::size_t RecordFieldCount(const GameMessageJsonData*) {
    // The leading 0 gives the sum a value even for an empty list; with three keys it reads 0 +1 +1
    // +1 and returns 3. The pointer parameter has no name and is never read: its type alone
    // selects this overload, so a null pointer of that type will do. Being constexpr, the result
    // can be used where a constant is required. Only keys from the list are counted, so a member
    // added to the class by hand would be missing both here and in the visitors, and so would a
    // field of MessageJsonData.
    return 0 QM_GAME_MESSAGE_KEYS(QM_GAME_MESSAGE_COUNT_FIELD);
}
// The last of the three parts that stand in for a single RECORD_FIELDS line: visitors, count and
// these functions. It takes only the class name, so it stays the same however many keys the list
// holds, but the record is incomplete without it.
QM_RECORD_TREE_FUNCTIONS(GameMessageJsonData)
#undef QM_GAME_MESSAGE_VISIT_FIELD
#undef QM_GAME_MESSAGE_COUNT_FIELD
