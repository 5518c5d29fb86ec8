/** Local storage: JSON of the signed-in user, the account whose local data the device holds. */
export const NOTES_USER_KEY = 'notes_user';
/** Local storage: an obsolete key, removed at every restore and sign-out. */
export const NOTES_TOKEN_KEY = 'notes_token';
/** Session storage of a support window: its session record as JSON. */
export const SUPPORT_SESSION_KEY = 'qv:support-session';
/** Session storage: when a page's code failed to load and the window reloaded itself (epoch ms). */
export const CHUNK_RELOAD_KEY = 'chunk_reload_v1';

/** Local-storage keys that hold one account's data; they go when another account signs in. */
export const ACCOUNT_DATA_KEY =
  /^(sistema_cache_v1:|qv:lesson-audio:|qv:tutor:|qv:profile-job:|arquiteto_(sessions|chat|active|hunt|thread)|study_quiz_rascunho|study_active_seconds|estudo-|cacada_ativa)/;
