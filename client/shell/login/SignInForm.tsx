import { LoginScreen } from './LoginScreen';

const ignoreProgress = () => undefined;

/** The login screen where no stage stands behind it to play the entry. */
export function SignInForm() {
  return <LoginScreen onProgress={ignoreProgress} leaving={false} />;
}
