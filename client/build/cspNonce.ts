/** The host writes a fresh nonce over this placeholder in every response of the shell document. */
export const CSP_NONCE_PLACEHOLDER = '__TEVRA_CSP_NONCE__';
