import { useEffect, useRef, useState } from 'react';
import type { FormEvent, KeyboardEvent } from 'react';
import { errorText } from '../../core/api/apiError';
import { useAuth } from '../../core/auth/AuthContext';
import { CredentialsError, LOGIN_FAILED_MESSAGE } from '../../core/auth/authApi';
import { hashOf, Route } from '../../core/routes';
import type { LoginProgress } from './loginProgress';
import { LOGIN_TEXTS as T } from './loginTexts';
import { useSignupAllowed } from './useSignupAllowed';

type Mode = 'login' | 'signup';
type FieldName = 'name' | 'email' | 'password';
/** Form order: the focus goes to the first field in error. */
const FIELD_ORDER: readonly FieldName[] = ['name', 'email', 'password'];
/** A refusal that names no field is about the credentials as a pair. */
const CREDENTIAL_FIELDS: readonly FieldName[] = ['email', 'password'];
const ERROR_ID = 'gate-error';
const TAB_ORDER: readonly Mode[] = ['login', 'signup'];

export interface LoginScreenProps {
  /** Told "start" when a valid form goes out, "fail" when it fails, "enter" with the panel after success. */
  onProgress(progress: LoginProgress): void;
  /** True while the stage plays the exit: the screen takes no input and wipes itself away. */
  leaving: boolean;
}

const HEADING_ID = 'gate-title';

/** The modal "gate" over the idle stage: signs the user in, or creates an account when the server allows it. */
export function LoginScreen({ onProgress, leaving }: LoginScreenProps) {
  const { login, signup } = useAuth();
  const signupAllowed = useSignupAllowed();
  const [mode, setMode] = useState<Mode>('login');
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [passwordShown, setPasswordShown] = useState(false);
  const [error, setError] = useState('');
  const [invalid, setInvalid] = useState<readonly FieldName[]>([]);
  /** Counts failures, so each one sends the focus to its first field in error. */
  const [failures, setFailures] = useState(0);
  const fields = { name: useRef<HTMLInputElement>(null), email: useRef<HTMLInputElement>(null), password: useRef<HTMLInputElement>(null) };
  const tabs = useRef<HTMLDivElement>(null);
  const [busy, setBusy] = useState(false);
  const busyRef = useRef(false);
  const panel = useRef<HTMLFormElement>(null);
  const shown: Mode = mode === 'signup' && signupAllowed ? 'signup' : 'login';
  const firstField = shown === 'signup' ? fields.name : fields.email;

  useEffect(() => {
    const frame = window.requestAnimationFrame(() => firstField.current?.focus());
    return () => window.cancelAnimationFrame(frame);
  }, [shown]);

  useEffect(() => {
    const first = FIELD_ORDER.find((field) => invalid.includes(field));
    if (failures > 0 && first) fields[first].current?.focus();
  }, [failures]);

  const fail = (message: string, inError: readonly FieldName[]) => {
    setError(message);
    setInvalid(inError.filter((field) => field !== 'name' || shown === 'signup'));
    setFailures((count) => count + 1);
  };

  const switchTo = (next: Mode) => {
    setMode(next);
    setError('');
    setInvalid([]);
  };

  // The tabs move with the arrows, and the tab taken gets the focus.
  const onTabKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
    if (step === 0) return;
    event.preventDefault();
    const next = TAB_ORDER[(TAB_ORDER.indexOf(shown) + step + TAB_ORDER.length) % TAB_ORDER.length]!;
    switchTo(next);
    tabs.current?.querySelectorAll<HTMLElement>('[role="tab"]')[TAB_ORDER.indexOf(next)]?.focus();
  };

  const fieldState = (field: FieldName) =>
    invalid.includes(field) ? { 'aria-invalid': true, 'aria-describedby': ERROR_ID } : { 'aria-invalid': false };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busyRef.current || leaving) return;
    setError('');
    setInvalid([]);
    if (email.trim() === '' || password === '') {
      fail(T.missingCredentials, [...(email.trim() === '' ? ['email' as const] : []), ...(password === '' ? ['password' as const] : [])]);
      return;
    }
    if (shown === 'signup' && name.trim() === '') {
      fail(T.missingName, ['name']);
      return;
    }
    busyRef.current = true;
    setBusy(true);
    onProgress({ phase: 'start' });
    try {
      if (shown === 'signup') await signup(name.trim(), email.trim(), password);
      else await login(email.trim(), password);
      setPassword('');
      onProgress({ phase: 'enter', panel: panel.current?.getBoundingClientRect() ?? new DOMRect() });
    } catch (failure) {
      onProgress({ phase: 'fail' });
      const named = failure instanceof CredentialsError ? FIELD_ORDER.filter((field) => failure.fields.includes(field)) : [];
      fail(failure instanceof Error && failure.message ? errorText(failure) : LOGIN_FAILED_MESSAGE, named.length > 0 ? named : CREDENTIAL_FIELDS);
    } finally {
      busyRef.current = false;
      setBusy(false);
    }
  };

  return (
    <div
      className={leaving ? 'gate is-leaving' : 'gate'}
      role="dialog"
      aria-modal="true"
      aria-labelledby={HEADING_ID}
      aria-busy={leaving}
    >
      <form ref={panel} className="gate-panel" onSubmit={submit} noValidate>
        <span className="gate-corner is-tl" aria-hidden="true" />
        <span className="gate-corner is-tr" aria-hidden="true" />
        <span className="gate-corner is-bl" aria-hidden="true" />
        <span className="gate-corner is-br" aria-hidden="true" />
        <p className="qv-brand">tevra</p>
        <p className="kicker gate-eyebrow">
          <span className="gate-tessera" aria-hidden="true" />
          {T.eyebrow[shown]}
        </p>
        <h1 id={HEADING_ID}>{T.heading[shown]}</h1>
        <p className="gate-lede">{T.lede}</p>
        {signupAllowed && (
          <div className="gate-tabs" role="tablist" aria-label={T.tabs} ref={tabs} onKeyDown={onTabKey}>
            <button
              type="button"
              role="tab"
              aria-selected={shown === 'login'}
              tabIndex={shown === 'login' ? 0 : -1}
              onClick={() => switchTo('login')}
            >
              {T.tabLogin}
            </button>
            <button
              type="button"
              role="tab"
              aria-selected={shown === 'signup'}
              tabIndex={shown === 'signup' ? 0 : -1}
              onClick={() => switchTo('signup')}
            >
              {T.tabSignup}
            </button>
          </div>
        )}
        {shown === 'signup' && (
          <label className="gate-field">
            <span>{T.name}</span>
            <input
              ref={fields.name}
              className="n-input"
              {...fieldState('name')}
              value={name}
              onChange={(e) => setName(e.target.value)}
              placeholder={T.namePlaceholder}
              autoComplete="name"
            />
          </label>
        )}
        <label className="gate-field">
          <span>{T.email}</span>
          <input
            ref={fields.email}
            className="n-input"
            {...fieldState('email')}
            type="email"
            value={email}
            onChange={(e) => setEmail(e.target.value)}
            placeholder={T.emailPlaceholder}
            autoComplete="email"
            autoCapitalize="none"
            spellCheck={false}
          />
        </label>
        <div className="gate-field">
          <label htmlFor="gate-password">{T.password}</label>
          <div className="gate-password">
            <input
              id="gate-password"
              ref={fields.password}
              className="n-input"
              {...fieldState('password')}
              type={passwordShown ? 'text' : 'password'}
              value={password}
              onChange={(e) => setPassword(e.target.value)}
              autoComplete={shown === 'signup' ? 'new-password' : 'current-password'}
            />
            <button
              type="button"
              className="gate-reveal"
              aria-label={passwordShown ? T.hidePassword : T.showPassword}
              aria-pressed={passwordShown}
              onClick={() => setPasswordShown((on) => !on)}
            >
              {passwordShown ? '◉' : '◎'}
            </button>
          </div>
        </div>
        {error && (
          <p className="gate-error" id={ERROR_ID} role="alert">
            {error}
          </p>
        )}
        <button type="submit" className="t-btn is-primary gate-submit" disabled={busy || leaving}>
          {busy ? T.busy : T.submit[shown]}
        </button>
        <p className="gate-foot">
          {T.foot}
          {' · '}
          <a href={hashOf(Route.nativeCheck)}>{T.checkLink}</a>
        </p>
      </form>
    </div>
  );
}
